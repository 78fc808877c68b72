#pragma once

// Two frames of the same size compared pixel by pixel, colour only: a picture drawn through
// SDL's renderer rather than straight into the frame may round each channel by up to two.

#include <SDL.h>

#include <optional>

namespace velmora::testing {

struct FrameDifference {
    int pixels = 0;                  // how many differ by more than the rounding
    std::optional<SDL_Point> first;  // the first of them, row by row
};

inline FrameDifference frameDifference(const SDL_Surface& a, const SDL_Surface& b) {
    constexpr int kRounding = 2;
    FrameDifference d;
    for (int y = 0; y < a.h && y < b.h; ++y) {
        const auto* rowA =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
        const auto* rowB =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
        for (int x = 0; x < a.w && x < b.w; ++x) {
            if (rowA[x] == rowB[x]) continue;
            for (int shift = 0; shift < 24; shift += 8) {
                const int gap = static_cast<int>((rowA[x] >> shift) & 0xff) -
                                static_cast<int>((rowB[x] >> shift) & 0xff);
                if (gap > kRounding || gap < -kRounding) {
                    ++d.pixels;
                    if (!d.first) d.first = SDL_Point{x, y};
                    break;
                }
            }
        }
    }
    return d;
}

}  // namespace velmora::testing
