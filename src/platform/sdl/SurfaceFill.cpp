/*
 * Cuts a rectangle to the pixels a surface can take, then fills it row by row around a disk that
 * needs no writing. fillPixels checks no bounds, so its rectangle must already lie within the
 * surface, as the result of filledPixels does. For each row insideOnRow finds the covered stretch,
 * and fillRow writes what is left on either side.
 */
#include "platform/sdl/SurfaceFill.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

SDL_Rect filledPixels(const SDL_FRect& rect, const SDL_Rect& clip, const SDL_Surface& surface) {
    const SDL_Rect asked{static_cast<int>(rect.x), static_cast<int>(rect.y),
                         std::max(static_cast<int>(rect.w), 1),
                         std::max(static_cast<int>(rect.h), 1)};
    const SDL_Rect all{0, 0, surface.w, surface.h};
    SDL_Rect within{}, out{};
    if (!SDL_IntersectRect(&clip, &all, &within) || !SDL_IntersectRect(&asked, &within, &out)) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return out;
}

namespace {

// One row: four pixels a store where the processor has 16-byte stores (every x86-64 has),
// which the compiler does not do on its own here.
void fillRow(Uint32* out, int n, Uint32 pixel) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (; i + 16 <= n; i += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 12), four);
    }
    // Unaligned stores let a run start at any pixel; up to three pixels remain for the plain loop.
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
#endif
    for (; i < n; ++i) out[i] = pixel;
}

}  // namespace

RowStretch insideOnRow(const CoveredDisk& disk, int y, int lo, int hi) {
    const double dy = y + 0.5 - disk.y;
    // With both ends at hi, the caller's left run is the whole row and its right run is empty.
    if (std::abs(dy) >= disk.radius) return {hi, hi};
    const double half = std::sqrt(disk.radius * disk.radius - dy * dy);
    // Centres exactly on the edge stay outside: with disk.x 10.5 and half 4, from is 7 and until
    // 14, leaving out pixels 6 and 14.
    const int from = std::clamp(static_cast<int>(std::floor(disk.x - half - 0.5)) + 1, lo, hi);
    const int until = std::clamp(static_cast<int>(std::ceil(disk.x + half - 0.5)), from, hi);
    return {from, until};
}

void fillPixels(SDL_Surface& surface, const SDL_Rect& r, Uint32 pixel, const CoveredDisk& covered) {
    // The pitch counts bytes, so rows advance as Uint8.
    auto* rows = static_cast<Uint8*>(surface.pixels) + r.y * surface.pitch;
    for (int y = r.y; y < r.y + r.h; ++y, rows += surface.pitch) {
        auto* row = reinterpret_cast<Uint32*>(rows);
        const RowStretch inside = insideOnRow(covered, y, r.x, r.x + r.w);
        fillRow(row + r.x, inside.from - r.x, pixel);
        fillRow(row + inside.until, r.x + r.w - inside.until, pixel);
    }
}

}  // namespace velmora
