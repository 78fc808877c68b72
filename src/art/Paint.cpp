#include "art/Paint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace velmora::paint {

namespace {

SDL_Color sdl(Color c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

// An opaque colour paints the same with or without blending, and the software renderer
// fills several times faster without; only a see-through colour needs the blend.
void blendFor(SDL_Renderer* r, Color c) {
    SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void fan(SDL_Renderer* r, float cx, float cy, const std::vector<SDL_FPoint>& rim, Color c) {
    blendFor(r, c);
    std::vector<SDL_Vertex> v;
    v.reserve(rim.size() * 3);
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        v.push_back({{cx, cy}, sdl(c), {0, 0}});
        v.push_back({rim[i], sdl(c), {0, 0}});
        v.push_back({rim[i + 1], sdl(c), {0, 0}});
    }
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

// Fills a convex polygon row by row: a pixel is inside when its centre is. The software
// renderer fills a triangle by testing every pixel of its bounding box, so a thin slice of
// a fan costs as much as a square around it; a row is one plain fill. Polygons that share
// an edge split its pixels between them, with no gap and no pixel painted twice.
void fillConvex(SDL_Renderer* r, const std::vector<SDL_FPoint>& poly, Color c,
                bool replace = false) {
    if (poly.size() < 3) return;
    float top = poly[0].y, bottom = poly[0].y;
    for (const SDL_FPoint& p : poly) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    std::vector<SDL_FRect> rows;
    const int first = static_cast<int>(std::ceil(top - 0.5f));
    const int last = static_cast<int>(std::ceil(bottom - 0.5f)) - 1;
    rows.reserve(static_cast<std::size_t>(std::max(0, last - first + 1)));
    for (int y = first; y <= last; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        float left = std::numeric_limits<float>::max(),
              right = std::numeric_limits<float>::lowest();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            SDL_FPoint a = poly[i], b = poly[(i + 1) % poly.size()];
            // Half-open in y, so a vertex on the row is met once from each side.
            if ((a.y <= yc) == (b.y <= yc)) continue;
            // The neighbour walks a shared edge the other way: the same order of the ends
            // gives it the very same crossing, to the last bit.
            if (b.y < a.y) std::swap(a, b);
            const float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        const int x0 = static_cast<int>(std::ceil(left - 0.5f));
        const int x1 = static_cast<int>(std::ceil(right - 0.5f));
        if (x1 > x0) {
            rows.push_back(
                {static_cast<float>(x0), static_cast<float>(y), static_cast<float>(x1 - x0), 1.0f});
        }
    }
    if (rows.empty()) return;
    blendFor(r, replace ? Color{c.r, c.g, c.b, 255} : c);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectsF(r, rows.data(), static_cast<int>(rows.size()));
}

std::vector<SDL_FPoint> arc(float cx, float cy, float radius, double from, double to) {
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(to - from) / 2.0)));
    std::vector<SDL_FPoint> pts;
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * std::numbers::pi / 180.0;
        // y grows downward, so a counterclockwise angle goes up: minus sine.
        pts.push_back({static_cast<float>(cx + radius * std::cos(a)),
                       static_cast<float>(cy - radius * std::sin(a))});
    }
    return pts;
}

}  // namespace

void disc(SDL_Renderer* r, float cx, float cy, float radius, Color c) {
    std::vector<SDL_FPoint> rim = arc(cx, cy, radius, 0, 360);
    rim.pop_back();  // the last point is the first again
    fillConvex(r, rim, c);
}

void wedge(SDL_Renderer* r, float cx, float cy, float radius, double from, double to, Color c) {
    std::vector<SDL_FPoint> rim = arc(cx, cy, radius, from, to);
    if (std::abs(to - from) > 180) return fan(r, cx, cy, rim, c);
    rim.insert(rim.begin(), SDL_FPoint{cx, cy});
    fillConvex(r, rim, c);
}

void triangle(SDL_Renderer* r, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, Color color) {
    fillConvex(r, {a, b, c}, color);
}

void ringSector(SDL_Renderer* r, float cx, float cy, float inner, float outer, double from,
                double to, Color c, bool replace) {
    const std::vector<SDL_FPoint> in = arc(cx, cy, inner, from, to);
    const std::vector<SDL_FPoint> out = arc(cx, cy, outer, from, to);
    // Quads between the arcs' steps are convex, where the whole piece of a ring is not.
    for (std::size_t i = 0; i + 1 < in.size(); ++i) {
        fillConvex(r, {in[i], out[i], out[i + 1], in[i + 1]}, c, replace);
    }
}

void smoothRing(SDL_Renderer* r, float cx, float cy, float inner, float outer, Color c) {
    const int size = static_cast<int>(std::ceil(2 * (outer + 1)));
    SDL_Surface* ring = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!ring) return;
    const float mid = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(ring->pixels) + y * ring->pitch);
        for (int x = 0; x < size; ++x) {
            // How much of the pixel lies within the ring, from its centre's distance: a
            // pixel half in is half covered, which is what makes an edge look round.
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - mid, static_cast<float>(y) + 0.5f - mid);
            const float cover = std::clamp(std::min(outer - d, d - inner) + 0.5f, 0.0f, 1.0f);
            const auto a = static_cast<Uint32>(std::lround(cover * static_cast<float>(c.a)));
            row[x] = a << 24 | Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, ring);
    SDL_FreeSurface(ring);
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const SDL_FRect at{cx - mid, cy - mid, static_cast<float>(size), static_cast<float>(size)};
    SDL_RenderCopyF(r, t, nullptr, &at);
    SDL_DestroyTexture(t);
}

void roundedRect(SDL_Renderer* r, float x, float y, float w, float h, float radius, Color c) {
    radius = std::min({radius, w / 2, h / 2});
    blendFor(r, c);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    const SDL_FRect middle{x + radius, y, w - 2 * radius, h};
    const SDL_FRect sides{x, y + radius, w, h - 2 * radius};
    SDL_RenderFillRectF(r, &middle);
    SDL_RenderFillRectF(r, &sides);
    const float l = x + radius, t = y + radius, rr = x + w - radius, b = y + h - radius;
    wedge(r, rr, t, radius, 0, 90, c);
    wedge(r, l, t, radius, 90, 180, c);
    wedge(r, l, b, radius, 180, 270, c);
    wedge(r, rr, b, radius, 270, 360, c);
}

void text(SDL_Renderer* r, Fonts& fonts, const std::string& font, double scale,
          const std::string& str, float cx, float cy, Color c, double angle) {
    TTF_Font* f = fonts.get(font, scale);
    if (!f || str.empty()) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, str.c_str(), sdl(c));
    if (!s) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    const auto tw = static_cast<float>(s->w), th = static_cast<float>(s->h);
    const SDL_FRect dst{cx - tw / 2, cy - th / 2, tw, th};
    SDL_FreeSurface(s);
    if (!t) return;
    // The software renderer's turned copy first makes a turned picture, even for a turn of 0.
    if (angle == 0) {
        SDL_RenderCopyF(r, t, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(r, t, nullptr, &dst, -angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_DestroyTexture(t);
}

}  // namespace velmora::paint
