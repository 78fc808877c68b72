// The parts of a picture a GPU path draws: every pixel that is not clear in exactly one of
// them, and the clear middle of a ring or the corners of a disk in none.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/PictureParts.h"

namespace velmora {
namespace {

constexpr int kW = 120, kH = 100;
constexpr Uint32 kOpaque = 0xff204080u, kSoft = 0x01ffffffu;

// A picture of kW x kH pixels in a wider row (a pitch of its own), painted by `shape`.
std::vector<Uint32> picture(int pitch, const std::function<Uint32(int, int)>& shape) {
    std::vector<Uint32> p(static_cast<std::size_t>(pitch * kH), kOpaque);  // past the width
    for (int v = 0; v < kH; ++v) {
        for (int u = 0; u < kW; ++u) p[static_cast<std::size_t>(v * pitch + u)] = shape(u, v);
    }
    return p;
}

Uint32 ring(int u, int v) {
    const double d = std::hypot(u + 0.5 - 60, v + 0.5 - 50);
    return d >= 40 && d < 48 ? kOpaque : (d >= 48 && d < 49 ? kSoft : 0);
}

struct Case {
    std::string name;
    std::function<Uint32(int, int)> shape;
    long long mostArea;  // the parts hold no more pixels than this
};

TEST(PictureParts, EveryPixelThatIsNotClearLiesInExactlyOnePart) {
    const std::vector<Case> cases = {
        {"ring", ring, kW * kH / 2},
        {"disk",
         [](int u, int v) { return std::hypot(u + 0.5 - 60, v + 0.5 - 50) < 50 ? kOpaque : 0u; },
         kW * kH * 9 / 10},
        {"opaque", [](int, int) { return kOpaque; }, kW * kH},
        {"clear", [](int, int) { return 0u; }, 0},
        {"a soft corner pixel",
         [](int u, int v) { return u == kW - 1 && v == kH - 1 ? kSoft : 0u; }, 8},
        // Two dots of a strip 30 columns apart are two parts; 10 apart, one.
        {"dots",
         [](int u, int v) { return v == 3 && (u == 5 || u == 15 || u == 45) ? kOpaque : 0u; },
         8 * 11 + 8},
    };
    const int pitch = kW + 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pixels = picture(pitch, c.shape);
        const auto parts = contentParts(pixels.data(), pitch, kW, kH, 8, 16);
        std::vector<int> hits(static_cast<std::size_t>(kW * kH), 0);
        for (const SDL_Rect& r : parts) {
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= kW &&
                        r.y + r.h <= kH);
            for (int v = r.y; v < r.y + r.h; ++v) {
                for (int u = r.x; u < r.x + r.w; ++u) ++hits[static_cast<std::size_t>(v * kW + u)];
            }
        }
        for (int v = 0; v < kH; ++v) {
            for (int u = 0; u < kW; ++u) {
                const int n = hits[static_cast<std::size_t>(v * kW + u)];
                ASSERT_LE(n, 1) << u << "," << v;
                if (c.shape(u, v) != 0) {
                    ASSERT_EQ(n, 1) << u << "," << v;
                }
            }
        }
        EXPECT_LE(partsArea(parts), c.mostArea);
    }
}

TEST(PictureParts, TheRingsClearMiddleIsLeftOut) {
    const auto pixels = picture(kW, ring);
    const auto parts = contentParts(pixels.data(), kW, kW, kH, 8, 16);
    for (const SDL_Rect& r : parts) {
        // The middle 50 x 50 lies well inside the ring's inner edge (40 pixels round).
        const bool meets = r.x < 85 && r.x + r.w > 35 && r.y < 75 && r.y + r.h > 25;
        EXPECT_FALSE(meets) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

}  // namespace
}  // namespace velmora
