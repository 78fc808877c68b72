// The painters' shapes: wedges that meet cover a disc with no gap and no pixel painted
// twice, which a see-through colour would show at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "art/Paint.h"

namespace velmora {
namespace {

struct Target {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    Target() {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    ~Target() {
        if (r) SDL_DestroyRenderer(r);
        if (surface) SDL_FreeSurface(surface);
    }
    int red(int x, int y) {
        SDL_RenderFlush(r);
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint8 cr, cg, cb, ca;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &cr, &cg, &cb, &ca);
        return cr;
    }
};

// Counts pixels well inside the disc (away from its rim) that are not painted exactly once.
int wrongInside(Target& t, float cx, float cy, float radius, int once) {
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d < radius - 2 && std::abs(t.red(x, y) - once) > 1) ++wrong;
        }
    }
    return wrong;
}

TEST(PaintFill, WedgesThatMeetCoverTheDiscOnce) {
    const Color seeThrough{255, 0, 0, 128};
    struct Case {
        const char* what;
        std::vector<double> bounds;  // degrees, each wedge from one to the next
    };
    const Case cases[] = {
        {"24 equal sectors", {0,   15,  30,  45,  60,  75,  90,  105, 120, 135, 150, 165, 180,
                              195, 210, 225, 240, 255, 270, 285, 300, 315, 330, 345, 360}},
        {"uneven sectors with odd bounds",
         {0, 13.92, 27.12, 41.76, 101.52, 178.32, 205.44, 261.6, 294, 326.4, 358.32, 360}},
        {"quarters, as the corners of a rounded box", {0, 90, 180, 270, 360}},
    };
    for (const Case& c : cases) {
        Target t;
        ASSERT_NE(t.r, nullptr);
        for (std::size_t i = 0; i + 1 < c.bounds.size(); ++i) {
            paint::wedge(t.r, 100, 100, 90, c.bounds[i], c.bounds[i + 1], seeThrough);
        }
        // One coat of red at half strength over black.
        EXPECT_EQ(wrongInside(t, 100, 100, 90, 128), 0) << c.what;
        EXPECT_EQ(t.red(100, 5), 0) << c.what << ": outside the disc";
    }
}

TEST(PaintFill, DiscsTrianglesAndWideWedgesFillTheirArea) {
    Target t;
    ASSERT_NE(t.r, nullptr);
    paint::disc(t.r, 50, 50, 30, Color{200, 0, 0, 255});
    EXPECT_EQ(t.red(50, 50), 200);
    EXPECT_EQ(t.red(50, 22), 200);  // just inside the top
    EXPECT_EQ(t.red(50, 17), 0);    // just outside
    EXPECT_EQ(t.red(78, 50), 200);
    EXPECT_EQ(t.red(83, 50), 0);

    paint::triangle(t.r, {120, 20}, {180, 20}, {150, 80}, Color{150, 0, 0, 255});
    EXPECT_EQ(t.red(150, 30), 150);
    EXPECT_EQ(t.red(125, 70), 0);

    // More than half a disc is not convex: still filled, the cut-out left empty.
    paint::wedge(t.r, 100, 150, 40, 0, 270, Color{90, 0, 0, 255});
    EXPECT_EQ(t.red(80, 130), 90);  // up and left: inside the wedge
    EXPECT_EQ(t.red(120, 170), 0);  // down and right: the missing quarter
}

}  // namespace
}  // namespace velmora
