#include "platform/sdl/SdlCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace velmora {

namespace {
constexpr double kGameW = 1280, kGameH = 720;
// A text not drawn for this many frames is freed.
constexpr long long kTextKeepFrames = 120;

// src over dst, as SDL blends: each channel src a + dst (1 - a), and the alpha a + dst (1 - a),
// rounded, so an opaque screen stays exactly opaque.
Uint32 blendOver(Uint32 src, Uint32 dst) {
    const Uint32 a = src >> 24;
    if (a == 0xff) return src;
    const Uint32 keep = 0xff - a;
    auto mix = [&](int shift) {
        const Uint32 s = (src >> shift) & 0xff, d = (dst >> shift) & 0xff;
        return ((s * a + d * keep + 127) / 255) << shift;
    };
    const Uint32 outA = a + ((dst >> 24) * keep + 127) / 255;
    return outA << 24 | mix(16) | mix(8) | mix(0);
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

// Draws src (ARGB8888, unscaled) into dst turned by angle degrees counterclockwise about
// the point (cx, cy) of src, which lands on (px, py) of dst; nearest pixel, blended. Each
// row walks only the part of it that falls inside the picture, so the clear corners around
// a round sprite cost nothing but the walk, and no turned copy is made first as SDL's
// software renderer does.
// A picture with a clear border of kGuard pixels all round, so a walk that ends a hair
// outside the picture reads a clear pixel instead of memory that is not there.
constexpr int kGuard = 2;

// One row of a turned picture: n pixels from out on, reading the source at (U, V), fixed
// point with sixteen bits of fraction, and stepping by (dU, dV). Kept apart so that the
// compiler gives the walk all its registers.
[[gnu::noinline]] void walkRow(Uint32* out, int n, const Uint32* origin, int pitch, std::int32_t U,
                               std::int32_t V, std::int32_t dU, std::int32_t dV) {
    for (int i = 0; i < n; ++i, U += dU, V += dV) {
        // The span is exact but for rounding, which the guard border takes.
        const Uint32 p = origin[(V >> 16) * pitch + (U >> 16)];
        if (p >= 0xff000000u) {
            out[i] = p;
        } else if (p >> 24) {
            out[i] = blendOver(p, out[i]);
        }
    }
}

void turnInto(const Uint32* origin, int pitch, int srcW, int srcH, SDL_Surface* dst, double px,
              double py, double cx, double cy, double angle, double reach) {
    const double t = angle * M_PI / 180;
    const double c = std::cos(t), s = std::sin(t);
    const double w = srcW, h = srcH;
    // The turned picture's box on dst, clipped to dst.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& [u, v] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
        // Forward turn of a corner: the inverse of the walk below.
        const double du = u - cx, dv = v - cy;
        const double x = px + du * c + dv * s, y = py - du * s + dv * c;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(dst->h, static_cast<int>(std::ceil(maxY)));
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(dst->w, static_cast<int>(std::ceil(maxX)));
    auto* to = static_cast<Uint8*>(dst->pixels);
    // Sixteen bits of fraction: over a row of the wheel the walk drifts by a hundredth of a
    // pixel at most.
    constexpr double kOne = 65536;
    const auto dU = static_cast<std::int32_t>(std::lround(c * kOne));
    const auto dV = static_cast<std::int32_t>(std::lround(s * kOne));
    // Nothing of the picture lies farther from its turning point than reach, so a row need
    // not be walked outside that circle: for a round sprite, its clear corners.
    struct Span {
        Uint32* out;
        int xa, xb;
        std::int32_t U, V;
    };
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(std::max(0, y1 - y0)));
    for (int y = y0; y < y1; ++y) {
        // Source point of the centre of pixel (x, y): u = u0 + x c, v = v0 + x s.
        const double dy = y + 0.5 - py;
        if (std::abs(dy) > reach) continue;
        const double half = std::sqrt(reach * reach - dy * dy);
        const double u0 = cx + (0.5 - px) * c - dy * s;
        const double v0 = cy + (0.5 - px) * s + dy * c;
        // The x where 0 <= u < w and 0 <= v < h, from the two straight lines.
        double lo = std::max<double>(x0, px - half - 1), hi = std::min<double>(x1, px + half + 1);
        auto keep = [&](double start, double step, double limit) {
            if (std::abs(step) < 1e-12) {
                if (start < 0 || start >= limit) hi = lo;
                return;
            }
            const double a = (0 - start) / step, b = (limit - start) / step;
            lo = std::max(lo, std::min(a, b));
            hi = std::min(hi, std::max(a, b));
        };
        keep(u0, c, w);
        keep(v0, s, h);
        const int xa = static_cast<int>(std::ceil(lo));
        const int xb = static_cast<int>(std::ceil(hi));
        if (xa >= xb) continue;
        auto U = static_cast<std::int32_t>(std::floor((u0 + xa * c) * kOne));
        auto V = static_cast<std::int32_t>(std::floor((v0 + xa * s) * kOne));
        spans.push_back({reinterpret_cast<Uint32*>(to + y * dst->pitch), xa, xb, U, V});
    }
    // Walked in square tiles rather than whole rows: a turned row reads the picture along a
    // slant, and a tile's reads stay within a few cache lines where a whole row's would not.
    // Every pixel reads the same source point as a row walk would.
    constexpr int kTile = 16;
    for (std::size_t band = 0; band < spans.size(); band += kTile) {
        const std::size_t end = std::min(spans.size(), band + kTile);
        int from = x1, to_ = x0;
        for (std::size_t i = band; i < end; ++i) {
            from = std::min(from, spans[i].xa);
            to_ = std::max(to_, spans[i].xb);
        }
        for (int xs = from; xs < to_; xs += kTile) {
            for (std::size_t i = band; i < end; ++i) {
                const Span& r = spans[i];
                const int a = std::max(xs, r.xa), b = std::min(xs + kTile, r.xb);
                if (a >= b) continue;
                const std::int32_t k = a - r.xa;
                walkRow(r.out + a, b - a, origin, pitch, r.U + k * dU, r.V + k * dV, dU, dV);
            }
        }
    }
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
}

SdlCanvas::~SdlCanvas() {
    dropTextures();
}

void SdlCanvas::dropTextures() {
    for (auto& [name, t] : sprites_) {
        if (t) SDL_DestroyTexture(t);
    }
    sprites_.clear();
    for (auto& [name, image] : spriteImages_) {
        if (image.surface) SDL_FreeSurface(image.surface);
    }
    spriteImages_.clear();
    spriteRaw_.clear();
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

SDL_Surface* SdlCanvas::readBack(SDL_Texture* texture) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return nullptr;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) return nullptr;
    SDL_RenderFlush(renderer_);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    const bool read = SDL_SetRenderTarget(renderer_, texture) == 0 &&
                      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           picture->pixels, picture->pitch) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    if (!read) {
        SDL_FreeSurface(picture);
        return nullptr;
    }
    return picture;
}

bool SdlCanvas::blitDirect(CodedImage& image, float x, float y, float w, float h,
                           SDL_Texture* source) {
    if (!direct_) return false;
    // Coding costs a few blended copies: a picture drawn once or twice (the first frame of
    // a start, a score shown for a moment) is cheaper to leave to the renderer, and is not
    // copied at all.
    constexpr int kCodeAtUse = 3;
    if (!image.coded) {
        if (++image.uses < kCodeAtUse) return false;
        if (!image.surface && source) image.surface = readBack(source);
        if (!image.surface || image.surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
            return false;
        }
        SDL_SetSurfaceBlendMode(image.surface, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceRLE(image.surface, 1);
        image.coded = true;
    }
    SDL_Surface* s = image.surface;
    // Placed as SDL's software renderer places a copy: the corner cut toward zero, and
    // only when no scaling is asked for.
    if (static_cast<int>(w) != s->w || static_cast<int>(h) != s->h) return false;
    // What the renderer still holds must reach the surface first, to keep the order.
    SDL_RenderFlush(renderer_);
    SDL_Rect to{static_cast<int>(x), static_cast<int>(y), s->w, s->h};
    return SDL_BlitSurface(s, nullptr, direct_, &to) == 0;
}

void SdlCanvas::setOutputSize(int w, int h) {
    const double s = std::max(0.05, std::min(w / kGameW, h / kGameH));
    if (std::abs(s - scale_) > 1e-9) dropTextures();
    scale_ = s;
    offsetX_ = std::floor((w - kGameW * s) / 2);
    offsetY_ = std::floor((h - kGameH * s) / 2);
    // No bar shows when the game screen covers every pixel of the output.
    letterboxed_ =
        offsetX_ > 0 || offsetY_ > 0 || std::ceil(kGameW * s) < w || std::ceil(kGameH * s) < h;
}

SDL_FPoint SdlCanvas::toOutput(double x, double y) const {
    return {static_cast<float>(offsetX_ + x * scale_), static_cast<float>(offsetY_ + y * scale_)};
}

SDL_FPoint SdlCanvas::toGame(double px, double py) const {
    return {static_cast<float>((px - offsetX_) / scale_),
            static_cast<float>((py - offsetY_) / scale_)};
}

void SdlCanvas::beginFrame(Color background) {
    SDL_SetRenderTarget(renderer_, nullptr);
    ++frame_;
    pendingClear_ = false;
    // With black bars beside the game screen, the bars are cleared and the screen filled.
    // (The software renderer blends a rectangle pixel by pixel: an opaque one is filled
    // unblended, see fillRect.)
    if (letterboxed_ || background.a != 255) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        fillRect(0, 0, kGameW, kGameH, background);
        return;
    }
    // Otherwise the clear waits: a screen whose backdrop covers it from the top down in
    // opaque bands needs no clear under them, which saves a whole-screen fill a frame.
    pendingClear_ = true;
    clearColor_ = background;
    coveredTo_ = 0;
}

void SdlCanvas::settleClear() {
    if (!pendingClear_) return;
    pendingClear_ = false;
    if (coveredTo_ <= 0) {
        SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, 255);
        SDL_RenderClear(renderer_);
    } else if (coveredTo_ < kGameH) {
        fillRect(0, coveredTo_, kGameW, kGameH - coveredTo_, clearColor_);
    }
}

void SdlCanvas::endFrame() {
    settleClear();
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

void SdlCanvas::drawSprite(const std::string& sprite, double x, double y, double alpha,
                           double angle) {
    settleClear();
    const SDL_FRect m = metrics_(sprite);  // x, y: the placement point inside the sprite
    if (m.w <= 0 || m.h <= 0) return;
    SDL_Texture* t = spriteTexture(sprite, m);
    if (!t) return;
    const SDL_FPoint at = toOutput(x - m.x, y - m.y);
    const SDL_FRect dst{at.x, at.y, static_cast<float>(m.w * scale_),
                        static_cast<float>(m.h * scale_)};
    const SDL_FPoint centre{static_cast<float>(m.x * scale_), static_cast<float>(m.y * scale_)};
    const auto alpha8 = static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255);
    // An unturned sprite is a plain copy; the turned path of the software renderer first
    // makes a turned picture, even for a turn of 0.
    if (angle == 0) {
        if (alpha8 == 255 && direct_ &&
            blitDirect(spriteImages_[sprite], dst.x, dst.y, dst.w, dst.h, t)) {
            return;
        }
        SDL_SetTextureAlphaMod(t, alpha8);
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
        return;
    }
    if (alpha8 == 255 && direct_) {
        RawImage& r = spriteRaw_[sprite];
        if (r.guarded.empty() && !r.failed) {
            // The sprite's pixels with a clear border, read once at its first turned drawing.
            SDL_Surface* picture = readBack(t);
            r.failed = !picture;
            if (picture) {
                r.w = picture->w;
                r.h = picture->h;
                r.pitch = r.w + 2 * kGuard;
                r.guarded.assign(static_cast<std::size_t>(r.pitch * (r.h + 2 * kGuard)), 0);
                for (int v = 0; v < r.h; ++v) {
                    const auto* row = reinterpret_cast<const Uint32*>(
                        static_cast<const Uint8*>(picture->pixels) + v * picture->pitch);
                    std::copy(row, row + r.w, r.guarded.begin() + (v + kGuard) * r.pitch + kGuard);
                }
                SDL_FreeSurface(picture);
                r.reach = contentReach(r.guarded.data() + kGuard * r.pitch + kGuard, r.pitch, r.w,
                                       r.h, centre.x, centre.y);
            }
        }
        if (!r.guarded.empty() && static_cast<int>(dst.w) == r.w &&
            static_cast<int>(dst.h) == r.h) {
            SDL_RenderFlush(renderer_);
            turnInto(r.guarded.data() + kGuard * r.pitch + kGuard, r.pitch, r.w, r.h, direct_,
                     dst.x + centre.x, dst.y + centre.y, centre.x, centre.y, angle, r.reach);
            return;
        }
    }
    SDL_SetTextureAlphaMod(t, alpha8);
    // The game turns counterclockwise as the angle grows; SDL turns clockwise.
    SDL_RenderCopyExF(renderer_, t, nullptr, &dst, -angle, &centre, SDL_FLIP_NONE);
}

SdlCanvas::CachedText* SdlCanvas::textTexture(const std::string& text) {
    std::string key = font_;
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
    TTF_Font* font = fonts_.get(font_, scale_);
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
    return &texts_.emplace(std::move(key), cached).first->second;
}

void SdlCanvas::drawText(double x, double y, const std::string& text) {
    settleClear();
    CachedText* t = textTexture(text);
    if (!t) return;
    const SDL_FPoint at = toOutput(x, y);
    const SDL_FRect dst{std::round(at.x), std::round(at.y), static_cast<float>(t->w),
                        static_cast<float>(t->h)};
    if (blitDirect(t->image, dst.x, dst.y, dst.w, dst.h, nullptr)) return;
    SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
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
    const SDL_FRect r{at.x, at.y, static_cast<float>(w * scale_), static_cast<float>(h * scale_)};
    // An opaque colour looks the same unblended, and is a plain fill.
    SDL_SetRenderDrawBlendMode(renderer_,
                               color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &r);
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
