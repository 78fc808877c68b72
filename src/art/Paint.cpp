#include "art/Paint.h"

#include <algorithm>
#include <cmath>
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
    fan(r, cx, cy, arc(cx, cy, radius, 0, 360), c);
}

void wedge(SDL_Renderer* r, float cx, float cy, float radius, double from, double to, Color c) {
    fan(r, cx, cy, arc(cx, cy, radius, from, to), c);
}

void triangle(SDL_Renderer* r, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, Color color) {
    const SDL_Vertex v[3] = {
        {a, sdl(color), {0, 0}}, {b, sdl(color), {0, 0}}, {c, sdl(color), {0, 0}}};
    blendFor(r, color);
    SDL_RenderGeometry(r, nullptr, v, 3, nullptr, 0);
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
    SDL_RenderCopyExF(r, t, nullptr, &dst, -angle, nullptr, SDL_FLIP_NONE);
    SDL_DestroyTexture(t);
}

}  // namespace velmora::paint
