// The second half of a frame: drawing the list that the frame wrote down, whole or only
// where it changed, straight into the frame's surface where that is faster than SDL.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/sdl/DirtyRegion.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SurfaceFill.h"
#include "platform/sdl/TurnedCopy.h"

namespace velmora {

void SdlCanvas::drawList() {
    // Only a surface drawn directly keeps what was drawn (our own, or a window's that the
    // processor draws): a window's renderer may hand back any old buffer after a present,
    // so there every frame is drawn whole.
    const bool keeps = direct_ && shownValid_ && !wholeFrames_;
    DirtyRegion changed(outW_, outH_);
    if (keeps) {
        // Where a step of the list differs from the last frame's step, both may have left
        // pixels; everywhere else, each pixel went through the same steps as last time.
        const std::size_t n = std::max(ops_.size(), shown_.size());
        for (std::size_t i = 0; i < n; ++i) {
            const bool inBoth = i < ops_.size() && i < shown_.size();
            if (inBoth && ops_[i].looksLike(shown_[i])) continue;
            if (i < shown_.size()) changed.add(shown_[i].box);
            if (i < ops_.size()) changed.add(ops_[i].box);
        }
    } else {
        changed.addAll();
    }
    // What a later step covers whole: under the turned wheel, the backdrop is not filled.
    std::vector<CoveredDisk> coveredLater(ops_.size());
    for (std::size_t i = ops_.size(); i-- > 1;) {
        coveredLater[i - 1] = ops_[i].covers.radius > 0 ? ops_[i].covers : coveredLater[i];
    }
    // The game draws only on its 16:9 stage: what a screen lays past its edges (a button
    // half off the screen, a row of keys above it) stays out of the bars. Only the clear of
    // the whole output reaches them.
    const SDL_Rect stage = stageBox();
    // On a GPU the backdrop's bands, a few dozen fills, are one copy of their picture.
    const BandRun bands = direct_ || !drawsParts_ || !keepBackdrop_ ? BandRun{} : backdropBands();
    drawn_ = changed.boxes();
    for (const SDL_Rect& box : drawn_) {
        SDL_Rect inStage{};
        const bool onStage = SDL_IntersectRect(&box, &stage, &inStage);
        auto whole = [&](const SDL_Rect& r) {
            return r.x == 0 && r.y == 0 && r.w == outW_ && r.h == outH_;
        };
        const SDL_Rect* barsClip = whole(box) ? nullptr : &box;
        const SDL_Rect* stageClip = whole(inStage) ? nullptr : &inStage;
        bool clipSet = false;
        const SDL_Rect* set = nullptr;
        for (std::size_t i = 0; i < ops_.size(); ++i) {
            const bool bars = ops_[i].kind == DrawOp::Kind::Clear;
            if (!bars && !onStage) continue;
            const SDL_Rect* clip = bars ? barsClip : stageClip;
            if (!SDL_HasIntersection(&ops_[i].box, clip ? clip : &box)) continue;
            if (!clipSet || clip != set) {
                SDL_RenderSetClipRect(renderer_, clip);
                clipSet = true;
                set = clip;
            }
            if (i == bands.first && bands.last > bands.first &&
                copyBackdrop(bands, coveredLater[bands.last - 1])) {
                i = bands.last - 1;
                continue;
            }
            draw(ops_[i], clip, coveredLater[i]);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (direct_) {
        SDL_RenderFlush(renderer_);
        SDL_SetClipRect(direct_, nullptr);
    }
    std::swap(shown_, ops_);
    ops_.clear();
    shownValid_ = true;
}

void SdlCanvas::draw(const DrawOp& op, const SDL_Rect* clip, const CoveredDisk& covered) {
    using K = DrawOp::Kind;
    switch (op.kind) {
        case K::Clear:
            if (fillDirect(SDL_FRect{0, 0, static_cast<float>(outW_), static_cast<float>(outH_)},
                           clip, op.color, covered)) {
                return;
            }
            SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, 255);
            // A clear ignores the clip; within it, the same colour filled unblended.
            if (!clip) {
                SDL_RenderClear(renderer_);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_RenderFillRect(renderer_, clip);
            }
            return;
        case K::Fill:
            if (op.color.a == 255 && fillDirect(op.rect, clip, op.color, covered)) return;
            // An opaque colour looks the same unblended, and is a plain fill.
            SDL_SetRenderDrawBlendMode(
                renderer_, op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
            fillAround(op, covered);
            return;
        case K::Sprite:
            drawSpriteOp(op, clip);
            return;
        case K::Text:
            if (op.alpha == 255 && blitDirect(op.text->image, op.rect.x, op.rect.y, op.rect.w,
                                              op.rect.h, nullptr, clip)) {
                return;
            }
            SDL_SetTextureAlphaMod(op.text->texture, op.alpha);
            SDL_RenderCopyF(renderer_, op.text->texture, nullptr, &op.rect);
            return;
    }
}

bool SdlCanvas::fillDirect(const SDL_FRect& rect, const SDL_Rect* clip, Color color,
                           const CoveredDisk& covered) {
    if (!direct_ || direct_->format->BytesPerPixel != 4) return false;
    const SDL_Rect all{0, 0, direct_->w, direct_->h};
    const SDL_Rect r = filledPixels(rect, clip ? *clip : all, *direct_);
    if (r.w <= 0 || r.h <= 0) return true;
    // What the renderer still holds goes first, to keep the order.
    SDL_RenderFlush(renderer_);
    fillPixels(*direct_, r, SDL_MapRGBA(direct_->format, color.r, color.g, color.b, 255), covered);
    return true;
}

void SdlCanvas::drawSpriteOp(const DrawOp& op, const SDL_Rect* clip) {
    // An unturned sprite is a plain copy; the turned path of the software renderer first
    // makes a turned picture, even for a turn of 0.
    if (op.angle == 0) {
        if (op.alpha == 255 && op.coded &&
            blitDirect(*op.coded, op.rect.x, op.rect.y, op.rect.w, op.rect.h, op.texture, clip)) {
            return;
        }
        if (op.outline && !op.outline->parts.empty()) return drawParts(op);
        SDL_SetTextureAlphaMod(op.texture, op.alpha);
        SDL_RenderCopyF(renderer_, op.texture, nullptr, &op.rect);
        return;
    }
    if (op.raw) {
        SDL_RenderFlush(renderer_);
        const RawImage& r = *op.raw;
        const TurnSource source{r.guarded.data() + kTurnGuard * r.pitch + kTurnGuard,
                                r.pitch,
                                r.w,
                                r.h,
                                r.reach,
                                r.solid};
        const SDL_Rect all{0, 0, direct_->w, direct_->h};
        turnInto(source, direct_, clip ? *clip : all, op.rect.x + op.centre.x,
                 op.rect.y + op.centre.y, op.centre.x, op.centre.y, op.angle, vectorPath_);
        return;
    }
    SDL_SetTextureAlphaMod(op.texture, op.alpha);
    // The game turns counterclockwise as the angle grows; SDL turns clockwise.
    SDL_RenderCopyExF(renderer_, op.texture, nullptr, &op.rect, -op.angle, &op.centre,
                      SDL_FLIP_NONE);
}

void SdlCanvas::drawParts(const DrawOp& op) {
    int tw = 1, th = 1;
    SDL_QueryTexture(op.texture, nullptr, nullptr, &tw, &th);
    const float kx = op.rect.w / static_cast<float>(tw), ky = op.rect.h / static_cast<float>(th);
    const std::vector<SDL_Rect>& parts = op.outline->parts;
    std::vector<float> xy(parts.size() * 8), uv(parts.size() * 8);
    std::vector<int> index(parts.size() * 6);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const SDL_Rect& p = parts[i];
        // SDL_RenderCopyF's own arithmetic, in floats as there: each part's corners fall
        // where the whole picture's pixels would.
        const float x0 = op.rect.x + static_cast<float>(p.x) * kx;
        const float x1 = op.rect.x + static_cast<float>(p.x + p.w) * kx;
        const float y0 = op.rect.y + static_cast<float>(p.y) * ky;
        const float y1 = op.rect.y + static_cast<float>(p.y + p.h) * ky;
        const float corners[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
        std::copy(corners, corners + 8, &xy[i * 8]);
        const float u0 = static_cast<float>(p.x) / static_cast<float>(tw);
        const float u1 = static_cast<float>(p.x + p.w) / static_cast<float>(tw);
        const float v0 = static_cast<float>(p.y) / static_cast<float>(th);
        const float v1 = static_cast<float>(p.y + p.h) / static_cast<float>(th);
        const float texels[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
        std::copy(texels, texels + 8, &uv[i * 8]);
        // Two triangles a part, in the order SDL gives a rectangle's.
        const int first = static_cast<int>(i * 4);
        const int order[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
        std::copy(order, order + 6, &index[i * 6]);
    }
    const SDL_Color tint{255, 255, 255, op.alpha};
    SDL_RenderGeometryRaw(renderer_, op.texture, xy.data(), 2 * sizeof(float), &tint, 0, uv.data(),
                          2 * sizeof(float), static_cast<int>(parts.size() * 4), index.data(),
                          static_cast<int>(index.size()), sizeof(int));
}

void SdlCanvas::fillAround(const DrawOp& op, const CoveredDisk& covered) {
    const SDL_FRect& r = op.rect;
    // A GPU fills the pixels whose centres lie in a rectangle, so the stretch across that the
    // disk spans on every row of the rectangle holds only pixels inside the disk, and is left
    // out. (The software renderer cuts a rectangle's corner and size to whole pixels instead:
    // there the fill stays whole.)
    const double far = std::max(std::abs(r.y - covered.y), std::abs(r.y + r.h - covered.y));
    const double half =
        covered.radius > far ? std::sqrt(covered.radius * covered.radius - far * far) : 0.0;
    const auto gap0 = static_cast<float>(covered.x - half);
    const auto gap1 = static_cast<float>(covered.x + half);
    if (direct_ || !drawsParts_ || half <= 0 || gap1 <= r.x || gap0 >= r.x + r.w) {
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    if (gap0 > r.x) {
        const SDL_FRect left{r.x, r.y, gap0 - r.x, r.h};
        SDL_RenderFillRectF(renderer_, &left);
    }
    if (gap1 < r.x + r.w) {
        const SDL_FRect right{gap1, r.y, r.x + r.w - gap1, r.h};
        SDL_RenderFillRectF(renderer_, &right);
    }
}

SdlCanvas::BandRun SdlCanvas::backdropBands() const {
    // Fewer bands than this cost less to fill than a copy costs to set up.
    constexpr std::size_t kFewestBands = 4;
    const SDL_Rect stage = stageBox();
    std::size_t first = 0;
    while (first < ops_.size() && ops_[first].kind == DrawOp::Kind::Clear) ++first;
    std::size_t last = first;
    float bottom = 0;
    for (; last < ops_.size(); ++last) {
        const DrawOp& op = ops_[last];
        const bool band =
            op.kind == DrawOp::Kind::Fill && op.color.a == 255 &&
            op.rect.x <= static_cast<float>(stage.x) &&
            op.rect.x + op.rect.w >= static_cast<float>(stage.x + stage.w) &&
            (last == first || (op.rect.y <= bottom && op.rect.y >= ops_[first].rect.y));
        if (!band) break;
        bottom = std::max(bottom, op.rect.y + op.rect.h);
    }
    if (last - first < kFewestBands) return {};
    return {first, last};
}

bool SdlCanvas::copyBackdrop(const BandRun& run, const CoveredDisk& covered) {
    std::vector<float> key{static_cast<float>(outH_)};
    for (std::size_t i = run.first; i < run.last; ++i) {
        const DrawOp& op = ops_[i];
        key.insert(key.end(), {op.rect.y, op.rect.h, static_cast<float>(op.color.r),
                               static_cast<float>(op.color.g), static_cast<float>(op.color.b)});
    }
    if (!backdrop_ || key != backdropKey_) {
        if (backdrop_) SDL_DestroyTexture(backdrop_);
        backdropKey_.clear();
        backdrop_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      1, outH_);
        if (!backdrop_) return false;
        SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(backdrop_, SDL_ScaleModeNearest);
        // Each row in the colour of the last band that spans its centre, as the fills would
        // leave it.
        std::vector<Uint32> rows(static_cast<std::size_t>(outH_), 0);
        for (std::size_t i = run.first; i < run.last; ++i) {
            const DrawOp& op = ops_[i];
            const Uint32 pixel = 0xff000000u | static_cast<Uint32>(op.color.r) << 16 |
                                 static_cast<Uint32>(op.color.g) << 8 | op.color.b;
            const auto y0 = static_cast<int>(std::max(0.0f, std::ceil(op.rect.y - 0.5f)));
            const auto y1 = static_cast<int>(
                std::min(static_cast<float>(outH_), std::ceil(op.rect.y + op.rect.h - 0.5f)));
            for (int y = y0; y < y1; ++y) rows[static_cast<std::size_t>(y)] = pixel;
        }
        if (SDL_UpdateTexture(backdrop_, nullptr, rows.data(), 4) != 0) return false;
        backdropKey_ = std::move(key);
    }
    // Across the stage, but for the rows' stretches within the covered disk: the disk is cut
    // into slices, and on each the stretch that the disk spans on every one of its rows.
    const DrawOp& top = ops_[run.first];
    float bottom = 0;
    for (std::size_t i = run.first; i < run.last; ++i) {
        bottom = std::max(bottom, ops_[i].rect.y + ops_[i].rect.h);
    }
    const float x0 = top.rect.x, x1 = top.rect.x + top.rect.w;
    std::vector<SDL_FRect> parts;
    // Within the output: a band may reach past its last row, and a copy's picture ends there.
    const auto across = [&](float y0, float y1, float gap0, float gap1) {
        y0 = std::max(y0, 0.0f);
        y1 = std::min(y1, static_cast<float>(outH_));
        if (y1 <= y0) return;
        if (gap1 <= gap0 || gap1 <= x0 || gap0 >= x1) {
            parts.push_back({x0, y0, x1 - x0, y1 - y0});
            return;
        }
        if (gap0 > x0) parts.push_back({x0, y0, gap0 - x0, y1 - y0});
        if (gap1 < x1) parts.push_back({gap1, y0, x1 - gap1, y1 - y0});
    };
    if (covered.radius <= 0) {
        across(top.rect.y, bottom, 0, 0);
    } else {
        constexpr int kSlices = 16;
        const auto diskTop = static_cast<float>(covered.y - covered.radius);
        const auto diskBottom = static_cast<float>(covered.y + covered.radius);
        across(top.rect.y, std::min(bottom, diskTop), 0, 0);
        for (int k = 0; k < kSlices; ++k) {
            const float s0 = std::max(
                top.rect.y, diskTop + (diskBottom - diskTop) * static_cast<float>(k) / kSlices);
            const float s1 = std::min(
                bottom, diskTop + (diskBottom - diskTop) * static_cast<float>(k + 1) / kSlices);
            const double far = std::max(std::abs(s0 - covered.y), std::abs(s1 - covered.y));
            const double half =
                covered.radius > far ? std::sqrt(covered.radius * covered.radius - far * far) : 0.0;
            across(s0, s1, static_cast<float>(covered.x - half),
                   static_cast<float>(covered.x + half));
        }
        across(std::max(top.rect.y, diskBottom), bottom, 0, 0);
    }
    std::vector<float> xy, uv;
    std::vector<int> index;
    const auto h = static_cast<float>(outH_);
    for (const SDL_FRect& p : parts) {
        const int first = static_cast<int>(xy.size() / 2);
        xy.insert(xy.end(), {p.x, p.y, p.x + p.w, p.y, p.x + p.w, p.y + p.h, p.x, p.y + p.h});
        const float v0 = p.y / h, v1 = (p.y + p.h) / h;
        uv.insert(uv.end(), {0, v0, 1, v0, 1, v1, 0, v1});
        index.insert(index.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    if (parts.empty()) return true;
    const SDL_Color white{255, 255, 255, 255};
    return SDL_RenderGeometryRaw(renderer_, backdrop_, xy.data(), 2 * sizeof(float), &white, 0,
                                 uv.data(), 2 * sizeof(float), static_cast<int>(xy.size() / 2),
                                 index.data(), static_cast<int>(index.size()), sizeof(int)) == 0;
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
                           SDL_Texture* source, const SDL_Rect* clip) {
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
    // What the renderer still holds must reach the surface first, to keep the order; its
    // drawing also leaves its own clip on the surface.
    SDL_RenderFlush(renderer_);
    SDL_SetClipRect(direct_, clip);
    SDL_Rect to{static_cast<int>(x), static_cast<int>(y), s->w, s->h};
    return SDL_BlitSurface(s, nullptr, direct_, &to) == 0;
}

}  // namespace velmora
