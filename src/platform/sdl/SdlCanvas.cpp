#include "platform/sdl/SdlCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/PictureParts.h"
#include "platform/sdl/TurnedCopy.h"

namespace velmora {

namespace {
constexpr double kGameW = 1280, kGameH = 720;
// A text not drawn for this many frames is freed.
constexpr long long kTextKeepFrames = 120;

// The output pixels that a rectangle touches, with a pixel to spare for how SDL rounds it.
SDL_Rect boxOf(const SDL_FRect& r) {
    const int x0 = static_cast<int>(std::floor(r.x)) - 1,
              y0 = static_cast<int>(std::floor(r.y)) - 1;
    const int x1 = static_cast<int>(std::ceil(r.x + r.w)) + 1;
    const int y1 = static_cast<int>(std::ceil(r.y + r.h)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

// The output pixels that a picture turned about (x, y) touches, when nothing of it lies
// farther than radius from there.
SDL_Rect boxAround(double x, double y, double radius) {
    const int x0 = static_cast<int>(std::floor(x - radius)) - 2;
    const int y0 = static_cast<int>(std::floor(y - radius)) - 2;
    const int x1 = static_cast<int>(std::ceil(x + radius)) + 2;
    const int y1 = static_cast<int>(std::ceil(y + radius)) + 2;
    return {x0, y0, x1 - x0, y1 - y0};
}

// The greatest distance from (cx, cy) of a pixel of the picture that is not fully clear.
double contentReach(const Uint32* pixels, int pitch, int w, int h, double cx, double cy) {
    double far2 = 0;
    for (int v = 0; v < h; ++v) {
        const Uint32* row = pixels + v * pitch;
        int first = 0, last = w - 1;
        while (first <= last && (row[first] >> 24) == 0) ++first;
        while (last >= first && (row[last] >> 24) == 0) --last;
        if (first > last) continue;
        const double dv = std::max(std::abs(v - cy), std::abs(v + 1 - cy));
        const double du = std::max({std::abs(first - cx), std::abs(last + 1 - cx)});
        far2 = std::max(far2, du * du + dv * dv);
    }
    return std::sqrt(far2);
}

// How far from (cx, cy) every point lies in an opaque pixel of the picture: the distance to
// the nearest pixel that is not opaque, or to the picture's edge. Each row is searched from
// the column of (cx, cy) outward, to its first pixel that is not opaque on either side.
double solidReach(const Uint32* pixels, int pitch, int w, int h, double cx, double cy) {
    double nearest = std::min({cx, cy, w - cx, h - cy});
    if (nearest <= 0) return 0;
    const int middle = std::clamp(static_cast<int>(std::floor(cx)), 0, w - 1);
    // The distance from c to the nearest point of the pixel [i, i + 1) along one axis.
    auto gap = [](int i, double c) { return std::max({i - c, c - (i + 1), 0.0}); };
    for (int v = 0; v < h; ++v) {
        const double dv = gap(v, cy);
        if (dv >= nearest) continue;
        const Uint32* row = pixels + v * pitch;
        auto closer = [&](int u) {
            const double du = gap(u, cx);
            nearest = std::min(nearest, std::sqrt(du * du + dv * dv));
        };
        for (int u = middle; u < w && gap(u, cx) < nearest; ++u) {
            if (row[u] < 0xff000000u) {
                closer(u);
                break;
            }
        }
        for (int u = middle; u >= 0 && gap(u, cx) < nearest; --u) {
            if (row[u] < 0xff000000u) {
                closer(u);
                break;
            }
        }
    }
    return nearest;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, Fonts& fonts, SpritePainter painter,
                     SpriteMetrics metrics)
    : renderer_(renderer),
      fonts_(fonts),
      painter_(std::move(painter)),
      metrics_(std::move(metrics)) {
    int w = 1280, h = 720;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    setOutputSize(w, h);
    retarget(renderer, nullptr);
}

SdlCanvas::~SdlCanvas() {
    dropTextures();
}

void SdlCanvas::dropTextures() {
    // The lists point at the pictures: the next frame is drawn whole, from pictures made anew.
    ops_.clear();
    shown_.clear();
    shownValid_ = false;
    for (auto& [name, t] : sprites_) {
        if (t) SDL_DestroyTexture(t);
    }
    sprites_.clear();
    for (auto& [name, image] : spriteImages_) {
        if (image.surface) SDL_FreeSurface(image.surface);
    }
    spriteImages_.clear();
    spriteRaw_.clear();
    outlines_.clear();
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    backdrop_ = nullptr;
    backdropKey_.clear();
    for (auto& [key, t] : texts_) {
        SDL_DestroyTexture(t.texture);
        if (t.image.surface) SDL_FreeSurface(t.image.surface);
    }
    texts_.clear();
}

void SdlCanvas::drawDirectlyInto(SDL_Surface* target) {
    if (target == direct_) return;
    dropTextures();
    direct_ = target;
}

void SdlCanvas::retarget(SDL_Renderer* renderer, SDL_Surface* target) {
    dropTextures();
    renderer_ = renderer;
    direct_ = target;
    SDL_RendererInfo info{};
    drawsParts_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                  (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

void SdlCanvas::setOutputSize(int w, int h) {
    const double s = std::max(0.05, std::min(w / kGameW, h / kGameH));
    if (std::abs(s - scale_) > 1e-9) dropTextures();
    // Bars may appear or go: the next frame is drawn whole.
    if (w != outW_ || h != outH_) shownValid_ = false;
    scale_ = s;
    outW_ = w;
    outH_ = h;
    offsetX_ = std::floor((w - kGameW * s) / 2);
    offsetY_ = std::floor((h - kGameH * s) / 2);
    // No bar shows when the game screen covers every pixel of the output.
    letterboxed_ =
        offsetX_ > 0 || offsetY_ > 0 || std::ceil(kGameW * s) < w || std::ceil(kGameH * s) < h;
}

SDL_Rect SdlCanvas::stageBox() const {
    // Every output pixel the game screen touches, even in part.
    const int x0 = std::max(0, static_cast<int>(std::floor(offsetX_)));
    const int y0 = std::max(0, static_cast<int>(std::floor(offsetY_)));
    const int x1 = std::min(outW_, static_cast<int>(std::ceil(offsetX_ + kGameW * scale_)));
    const int y1 = std::min(outH_, static_cast<int>(std::ceil(offsetY_ + kGameH * scale_)));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_FPoint SdlCanvas::toOutput(double x, double y) const {
    return {static_cast<float>(offsetX_ + x * scale_), static_cast<float>(offsetY_ + y * scale_)};
}

SDL_FPoint SdlCanvas::toGame(double px, double py) const {
    return {static_cast<float>((px - offsetX_) / scale_),
            static_cast<float>((py - offsetY_) / scale_)};
}

bool SdlCanvas::DrawOp::looksLike(const DrawOp& o) const {
    auto same = [](const SDL_FRect& a, const SDL_FRect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    return kind == o.kind && same(rect, o.rect) && color.r == o.color.r && color.g == o.color.g &&
           color.b == o.color.b && color.a == o.color.a && alpha == o.alpha && angle == o.angle &&
           name == o.name;
}

void SdlCanvas::beginFrame(Color background) {
    SDL_SetRenderTarget(renderer_, nullptr);
    ++frame_;
    ops_.clear();
    pendingClear_ = false;
    // With black bars beside the game screen, the bars are cleared and the screen filled.
    // (The software renderer blends a rectangle pixel by pixel: an opaque one is filled
    // unblended, see fillRect.)
    if (letterboxed_ || background.a != 255) {
        DrawOp clear;
        clear.color = Color{0, 0, 0, 255};
        clear.box = SDL_Rect{0, 0, outW_, outH_};
        ops_.push_back(clear);
        if (background.a != 255) {
            fillRect(0, 0, kGameW, kGameH, background);
            return;
        }
    }
    // Otherwise the screen's fill waits: a screen whose backdrop covers it from the top down
    // in opaque bands needs no fill under them, which saves a whole-screen fill a frame (in
    // a browser, where the GPU may be the processor, most of a frame's pixels).
    pendingClear_ = true;
    clearColor_ = background;
    coveredTo_ = 0;
}

void SdlCanvas::settleClear() {
    if (!pendingClear_) return;
    pendingClear_ = false;
    if (coveredTo_ <= 0 && letterboxed_) {
        fillRect(0, 0, kGameW, kGameH, clearColor_);
    } else if (coveredTo_ <= 0) {
        DrawOp clear;
        clear.color = Color{clearColor_.r, clearColor_.g, clearColor_.b, 255};
        clear.box = SDL_Rect{0, 0, outW_, outH_};
        ops_.push_back(clear);
    } else if (coveredTo_ < kGameH) {
        fillRect(0, coveredTo_, kGameW, kGameH - coveredTo_, clearColor_);
    }
}

void SdlCanvas::endFrame() {
    settleClear();
    drawList();
    std::erase_if(texts_, [&](auto& entry) {
        if (frame_ - entry.second.lastUsed <= kTextKeepFrames) return false;
        SDL_DestroyTexture(entry.second.texture);
        if (entry.second.image.surface) SDL_FreeSurface(entry.second.image.surface);
        return true;
    });
}

SDL_Texture* SdlCanvas::spriteTexture(const std::string& sprite, const SDL_FRect& m) {
    auto it = sprites_.find(sprite);
    if (it != sprites_.end()) return it->second;
    const int w = std::max(1, static_cast<int>(std::lround(m.w * scale_)));
    const int h = std::max(1, static_cast<int>(std::lround(m.h * scale_)));
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, t);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // The art paints with blending unless it asks otherwise.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        painter_(renderer_, fonts_, sprite, scale_);
        SDL_SetRenderTarget(renderer_, previous);
    }
    sprites_[sprite] = t;
    return t;
}

SdlCanvas::RawImage* SdlCanvas::rawImage(const std::string& sprite, SDL_Texture* texture,
                                         SDL_FPoint centre) {
    RawImage& r = spriteRaw_[sprite];
    if (r.guarded.empty() && !r.failed) {
        // The sprite's pixels with a clear border, read once at its first turned drawing.
        SDL_Surface* picture = readBack(texture);
        r.failed = !picture;
        if (picture) {
            r.w = picture->w;
            r.h = picture->h;
            r.pitch = r.w + 2 * kTurnGuard;
            r.guarded.assign(static_cast<std::size_t>(r.pitch * (r.h + 2 * kTurnGuard)), 0);
            for (int v = 0; v < r.h; ++v) {
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(picture->pixels) + v * picture->pitch);
                // SDL's blended copy onto an opaque pixel can leave its alpha at 253 or 254
                // (the labels painted on the wheel's faces): such a pixel is opaque, and the
                // turned copy stores it whole instead of blending it.
                auto* to = r.guarded.data() + (v + kTurnGuard) * r.pitch + kTurnGuard;
                for (int u = 0; u < r.w; ++u) {
                    to[u] = row[u] >= 0xfd000000u ? (row[u] | 0xff000000u) : row[u];
                }
            }
            SDL_FreeSurface(picture);
            const Uint32* origin = r.guarded.data() + kTurnGuard * r.pitch + kTurnGuard;
            r.reach = contentReach(origin, r.pitch, r.w, r.h, centre.x, centre.y);
            r.solid = solidReach(origin, r.pitch, r.w, r.h, centre.x, centre.y);
        }
    }
    return r.guarded.empty() ? nullptr : &r;
}

const SdlCanvas::Outline* SdlCanvas::outline(const std::string& sprite, SDL_Texture* texture,
                                             const SDL_FRect& rect, SDL_FPoint centre) {
    if (direct_ || !drawsParts_) return nullptr;
    // Reading a picture back from the GPU stalls it once: only pictures big enough both ways
    // to hold much that is clear (a wheel, a ring; not a button), and only once they have
    // been drawn a few times (not a start's first frame).
    constexpr int kReadAtUse = 3;
    constexpr int kBigPicture = 256;
    // Parts on a strip of rows each, and stretches of clear columns left out when wider than
    // this: a few hundred triangles cost the GPU next to nothing, the pixels they leave out
    // are most of a ring.
    constexpr int kPartRows = 8, kPartGap = 16;
    Outline& o = outlines_[sprite];
    if (o.read) return &o;
    if (++o.uses < kReadAtUse) return nullptr;
    o.read = true;
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || std::min(w, h) < kBigPicture) {
        return &o;
    }
    SDL_Surface* picture = readBack(texture);
    if (!picture) return &o;
    const auto* pixels = static_cast<const Uint32*>(picture->pixels);
    const int pitch = picture->pitch / 4;
    o.parts = contentParts(pixels, pitch, w, h, kPartRows, kPartGap);
    // Parts that leave out little are not worth their triangles.
    if (partsArea(o.parts) * 5 > static_cast<long long>(w) * h * 4) o.parts.clear();
    // The picture is stretched to rect, a fraction of a pixel off its own size: its turning
    // point is found in its own pixels, and how far it is opaque taken back to the output's.
    const double kx = static_cast<double>(rect.w) / w, ky = static_cast<double>(rect.h) / h;
    o.solid = solidReach(pixels, pitch, w, h, centre.x / kx, centre.y / ky) * std::min(kx, ky);
    SDL_FreeSurface(picture);
    return &o;
}

void SdlCanvas::drawSprite(const std::string& sprite, double x, double y, double alpha,
                           double angle) {
    settleClear();
    const SDL_FRect m = metrics_(sprite);  // x, y: the placement point inside the sprite
    if (m.w <= 0 || m.h <= 0) return;
    SDL_Texture* t = spriteTexture(sprite, m);
    if (!t) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Sprite;
    const SDL_FPoint at = toOutput(x - m.x, y - m.y);
    op.rect =
        SDL_FRect{at.x, at.y, static_cast<float>(m.w * scale_), static_cast<float>(m.h * scale_)};
    op.centre = SDL_FPoint{static_cast<float>(m.x * scale_), static_cast<float>(m.y * scale_)};
    op.alpha = static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255);
    op.angle = angle;
    op.name = sprite;
    op.texture = t;
    op.box = boxOf(op.rect);
    const double turnX = op.rect.x + op.centre.x, turnY = op.rect.y + op.centre.y;
    if (angle == 0) {
        op.coded = &spriteImages_[sprite];
    } else if (op.alpha == 255 && direct_) {
        op.raw = rawImage(sprite, t, op.centre);
        if (op.raw && static_cast<int>(op.rect.w) == op.raw->w &&
            static_cast<int>(op.rect.h) == op.raw->h) {
            op.box = boxAround(turnX, turnY, op.raw->reach);
            // A turned pixel reads within a hundredth of a pixel of its exact place; a
            // pixel's margin keeps every pixel of the disk on an opaque one.
            op.covers = CoveredDisk{turnX, turnY, std::max(0.0, op.raw->solid - 1)};
        } else {
            op.raw = nullptr;
        }
    }
    op.outline = outline(sprite, t, op.rect, op.centre);
    if (angle != 0 && op.alpha == 255 && op.outline && op.outline->solid > 0) {
        // As the walk's disk above: a turned pixel lands within a hair of its exact place.
        op.covers = CoveredDisk{turnX, turnY, std::max(0.0, op.outline->solid - 1)};
    }
    if (angle != 0 && !op.raw) {
        // Turned by SDL: within the circle through the picture's farthest corner.
        const double dx = std::max<double>(op.centre.x, op.rect.w - op.centre.x);
        const double dy = std::max<double>(op.centre.y, op.rect.h - op.centre.y);
        op.box = boxAround(turnX, turnY, std::hypot(dx, dy));
    }
    ops_.push_back(std::move(op));
}

SdlCanvas::CachedText* SdlCanvas::textTexture(const std::string& text, std::string& key,
                                              double size) {
    key = font_;
    // A text drawn at another size is another picture; at the font's own size the key is
    // the plain one.
    if (size != 1.0) key += '@' + std::to_string(std::lround(size * 1000));
    key += '\x1f';
    key += static_cast<char>(color_.r);
    key += static_cast<char>(color_.g);
    key += static_cast<char>(color_.b);
    key += static_cast<char>(color_.a);
    key += text;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = fonts_.get(font_, scale_ * size);
    if (!font || text.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(),
                                            SDL_Color{color_.r, color_.g, color_.b, color_.a});
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    // Drawing directly, the rendered text is kept as it is, to be coded if drawn often.
    CachedText cached{t, s->w, s->h, frame_, {direct_ ? s : nullptr, 0, false}};
    if (!direct_) SDL_FreeSurface(s);
    if (!t) {
        if (cached.image.surface) SDL_FreeSurface(cached.image.surface);
        return nullptr;
    }
    return &texts_.emplace(key, cached).first->second;
}

void SdlCanvas::drawText(double x, double y, const std::string& text) {
    settleClear();
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.text = textTexture(text, op.name);
    if (!op.text) return;
    const SDL_FPoint at = toOutput(x, y);
    op.rect = SDL_FRect{std::round(at.x), std::round(at.y), static_cast<float>(op.text->w),
                        static_cast<float>(op.text->h)};
    op.box = boxOf(op.rect);
    ops_.push_back(std::move(op));
}

void SdlCanvas::drawSpriteScaled(const std::string& sprite, double x, double y, double sx,
                                 double sy, double alpha) {
    if (!(sx > 0 && sy > 0)) return;
    settleClear();
    const SDL_FRect m = metrics_(sprite);
    if (m.w <= 0 || m.h <= 0) return;
    SDL_Texture* t = spriteTexture(sprite, m);
    if (!t) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Sprite;
    const SDL_FPoint at = toOutput(x - m.x * sx, y - m.y * sy);
    op.rect = SDL_FRect{at.x, at.y, static_cast<float>(m.w * sx * scale_),
                        static_cast<float>(m.h * sy * scale_)};
    op.alpha = static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255);
    op.name = sprite;
    op.texture = t;
    // Stretched, the picture is never the coded copy's size: SDL draws it.
    op.box = boxOf(op.rect);
    ops_.push_back(std::move(op));
}

void SdlCanvas::drawTextScaled(double x, double y, const std::string& text, double sx, double sy,
                               double alpha) {
    if (!(sx > 0 && sy > 0)) return;
    settleClear();
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    // The same scale both ways is the text set at that size, as sharp as any other; two
    // scales stretch the text as set at its own size.
    const bool even = std::abs(sx - sy) < 1e-9;
    op.text = textTexture(text, op.name, even ? sx : 1.0);
    if (!op.text) return;
    const double wide = even ? 1.0 : sx, high = even ? 1.0 : sy;
    const SDL_FPoint at = toOutput(x, y);
    op.rect = SDL_FRect{std::round(at.x), std::round(at.y), static_cast<float>(op.text->w * wide),
                        static_cast<float>(op.text->h * high)};
    op.alpha = static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255);
    op.box = boxOf(op.rect);
    ops_.push_back(std::move(op));
}

void SdlCanvas::fillRect(double x, double y, double w, double h, Color color) {
    const bool band =
        color.a == 255 && x <= 0 && x + w >= kGameW && y <= coveredTo_ && y + h > coveredTo_;
    if (pendingClear_ && band) {
        coveredTo_ = y + h;
    } else {
        settleClear();
    }
    const SDL_FPoint at = toOutput(x, y);
    addFill(SDL_FRect{at.x, at.y, static_cast<float>(w * scale_), static_cast<float>(h * scale_)},
            color);
}

void SdlCanvas::addFill(const SDL_FRect& r, Color color) {
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.rect = r;
    op.color = color;
    op.box = boxOf(r);
    ops_.push_back(std::move(op));
}

Size SdlCanvas::textSize(const std::string& font, const std::string& text) {
    // Measuring shapes the whole text; a screen that centres its title measures it every
    // frame, which was most of the idle menu's work in a window.
    std::string key = font;
    key += '\x1f';
    key += text;
    if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    TTF_Font* f = fonts_.get(font, 1.0);
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    // Texts that change all the time would fill the table: it starts again when full.
    constexpr std::size_t kMaxSizes = 512;
    if (sizes_.size() >= kMaxSizes) sizes_.clear();
    sizes_.emplace(std::move(key), Size{w, h});
    return {w, h};
}

}  // namespace velmora
