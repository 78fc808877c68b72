// The turned copy: every way of walking it, vector or plain, whole or clipped, puts the same
// pixels on the screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl/TurnedCopy.h"

namespace velmora {
namespace {

// A round picture of random pixels, with soft and clear ones among the opaque, so both the
// stored and the blended paths are walked; within core of its centre, only opaque ones.
struct Picture {
    static constexpr int kSize = 201;
    int pitch = kSize + 2 * kTurnGuard;
    std::vector<Uint32> pixels = std::vector<Uint32>(static_cast<std::size_t>(pitch * pitch), 0);
    explicit Picture(double core = 0) {
        std::mt19937 random(7);
        for (int v = 0; v < kSize; ++v) {
            for (int u = 0; u < kSize; ++u) {
                const double du = u + 0.5 - 100, dv = v + 0.5 - 100;
                if (du * du + dv * dv > 100.0 * 100.0) continue;
                Uint32 p = static_cast<Uint32>(random()) & 0xffffffu;
                const auto kind = static_cast<Uint32>(random() % 10);
                // The pixel's nearest point to the centre, as the canvas measures it.
                const double nu = std::max(std::abs(du) - 0.5, 0.0);
                const double nv = std::max(std::abs(dv) - 0.5, 0.0);
                const bool inCore = nu * nu + nv * nv < core * core;
                p |= inCore || kind > 1 ? 0xff000000u
                     : kind == 0        ? 0u
                                        : static_cast<Uint32>(random() % 255) << 24;
                at(u, v) = p;
            }
        }
    }
    Uint32& at(int u, int v) {
        return pixels[static_cast<std::size_t>((v + kTurnGuard) * pitch + u + kTurnGuard)];
    }
    TurnSource source() { return {&at(0, 0), pitch, kSize, kSize, 100.5 * 1.0001}; }
};

struct Screen {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    Screen() {
        // An opaque backdrop with some texture, for the blended pixels to show.
        auto* p = static_cast<Uint32*>(surface->pixels);
        for (int i = 0; i < 320 * 240; ++i)
            p[i] = 0xff000000u | static_cast<Uint32>(i * 2654435761u >> 8);
    }
    ~Screen() { SDL_FreeSurface(surface); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    const Uint32* pixels() const { return static_cast<const Uint32*>(surface->pixels); }
    int differences(const Screen& o, const SDL_Rect& within) const {
        int n = 0;
        for (int y = within.y; y < within.y + within.h; ++y) {
            for (int x = within.x; x < within.x + within.w; ++x) {
                n += pixels()[y * 320 + x] != o.pixels()[y * 320 + x];
            }
        }
        return n;
    }
};

const SDL_Rect kAll{0, 0, 320, 240};

TEST(TurnedCopy, EveryWalkDrawsThePixelsOfThePlainOne) {
    const std::vector<VectorPath> paths = vectorPaths();
    if (paths.size() == 1) GTEST_SKIP() << "this processor has no vector gather";
    Picture picture;
    for (double angle = 0.37; angle < 360; angle += 11.3) {
        Screen plain;
        turnInto(picture.source(), plain.surface, kAll, 150.3, 118.7, 100.5, 100.5, angle,
                 VectorPath::Plain);
        for (const VectorPath path : paths) {
            Screen other;
            turnInto(picture.source(), other.surface, kAll, 150.3, 118.7, 100.5, 100.5, angle,
                     path);
            EXPECT_EQ(other.differences(plain, kAll), 0)
                << vectorPathName(path) << " at " << angle << " degrees";
        }
    }
}

TEST(TurnedCopy, TheSolidMiddleDrawsWhatTheLookingWalkDraws) {
    // Every pixel nearer than 60 to the centre is opaque, and the walk is told so; the soft
    // and clear pixels start right outside, where a stretch one pixel too long would store a
    // clear pixel instead of leaving the backdrop.
    Picture picture(60);
    TurnSource told = picture.source();
    told.solid = 60;
    for (const VectorPath path : vectorPaths()) {
        for (const double px : {150.3, 151.0, 149.77}) {
            for (double angle = 0.37; angle < 360; angle += 7.9) {
                Screen looking, solid;
                turnInto(picture.source(), looking.surface, kAll, px, 118.7, 100.5, 100.5, angle,
                         path);
                turnInto(told, solid.surface, kAll, px, 118.7, 100.5, 100.5, angle, path);
                EXPECT_EQ(solid.differences(looking, kAll), 0)
                    << vectorPathName(path) << " at " << angle << " degrees, x " << px;
            }
        }
    }
}

TEST(TurnedCopy, AClippedCopyIsTheWholeCopyWithinTheClip) {
    Picture picture(60);
    // Clips that cut rows at their start, their end, both, and the picture's edge; and the
    // screen's own edge, where part of the picture falls outside.
    const SDL_Rect clips[] = {{60, 30, 50, 170},
                              {170, 10, 90, 100},
                              {120, 100, 7, 9},
                              {0, 0, 320, 60},
                              {250, 150, 70, 90}};
    for (const VectorPath path : vectorPaths()) {
        for (const double px : {150.3, 280.0}) {
            for (double angle = 3.1; angle < 360; angle += 29.7) {
                TurnSource source = picture.source();
                source.solid = 60;
                Screen whole;
                turnInto(source, whole.surface, kAll, px, 118.7, 100.5, 100.5, angle, path);
                for (const SDL_Rect& clip : clips) {
                    Screen part;
                    turnInto(source, part.surface, clip, px, 118.7, 100.5, 100.5, angle, path);
                    EXPECT_EQ(part.differences(whole, clip), 0)
                        << vectorPathName(path) << " at " << angle << " degrees";
                    // Outside the clip nothing is touched.
                    Screen untouched;
                    int outside = 0;
                    for (int y = 0; y < 240; ++y) {
                        for (int x = 0; x < 320; ++x) {
                            const SDL_Point p{x, y};
                            if (SDL_PointInRect(&p, &clip)) continue;
                            outside +=
                                part.pixels()[y * 320 + x] != untouched.pixels()[y * 320 + x];
                        }
                    }
                    EXPECT_EQ(outside, 0);
                }
            }
        }
    }
}

TEST(TurnedCopy, QuarterTurnsMoveEachPixelExactly) {
    // Turned counterclockwise about its centre pixel's centre, placed at (160.5, 120.5):
    // where picture pixel (u, v) lands, from its offset (du, dv) from the centre pixel.
    struct Turn {
        double angle;
        SDL_Point (*lands)(int du, int dv);
    };
    const Turn turns[] = {
        {90,
         [](int du, int dv) {
             return SDL_Point{160 + dv, 120 - du};
         }},
        {180,
         [](int du, int dv) {
             return SDL_Point{160 - du, 120 - dv};
         }},
        {270,
         [](int du, int dv) {
             return SDL_Point{160 - dv, 120 + du};
         }},
    };
    Picture picture;
    for (const VectorPath path : vectorPaths()) {
        for (const Turn& turn : turns) {
            Screen screen;
            turnInto(picture.source(), screen.surface, kAll, 160.5, 120.5, 100.5, 100.5, turn.angle,
                     path);
            int checked = 0, wrong = 0;
            for (int v = 0; v < Picture::kSize; ++v) {
                for (int u = 0; u < Picture::kSize; ++u) {
                    const Uint32 p = picture.at(u, v);
                    if (p < 0xff000000u) continue;
                    const SDL_Point at = turn.lands(u - 100, v - 100);
                    wrong += screen.pixels()[at.y * 320 + at.x] != p;
                    ++checked;
                }
            }
            EXPECT_EQ(wrong, 0) << vectorPathName(path) << " at " << turn.angle << " degrees";
            EXPECT_GT(checked, 20000);
        }
    }
}

}  // namespace
}  // namespace velmora
