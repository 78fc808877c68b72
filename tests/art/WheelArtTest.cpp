// The wheel as drawn: at rest at any angle, the sector painted under the pointer is the
// one whose value the stop pays. Rendered off-screen with the software renderer, as a
// screenshot is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "art/FontTable.h"
#include "art/ScreenLook.h"
#include "art/SpriteArt.h"
#include "core/SectorLook.h"
#include "platform/sdl/Offscreen.h"
#include "support/Harness.h"
#include "wheel/Roda.h"
#include "wheel/SectorTable.h"
#include "wheel/WheelLayout.h"

namespace velmora {
namespace {

using testing::Harness;
namespace L = wheel_layout;

constexpr int kValues[] = {-100, 0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};

// The value whose face colour the pixel shows, or none when it is no sector's face.
std::optional<int> valueOfColour(SDL_Color c) {
    int best = 0, bestDistance = std::numeric_limits<int>::max();
    for (const int v : kValues) {
        const Color face = sectorLook(v).face;
        const int d = std::abs(c.r - face.r) + std::abs(c.g - face.g) + std::abs(c.b - face.b);
        if (d < bestDistance) {
            bestDistance = d;
            best = v;
        }
    }
    if (bestDistance > 6) return std::nullopt;
    return best;
}

std::vector<double> boundsInDegrees() {
    std::vector<double> bounds;
    for (const Sector& s : kSectors)
        bounds.push_back(static_cast<double>(boundAngle(s.from)) / 1e6);
    bounds.push_back(static_cast<double>(boundAngle(kWrapStopHundredths)) / 1e6);
    bounds.push_back(360);  // the same place as 0 on the drawn wheel
    return bounds;
}

// Rest angles to look at: a sweep of the whole turn, both sides of every bound, and the
// few hundredths past a full turn where a stop may end.
std::vector<double> anglesToCheck() {
    std::vector<double> angles;
    for (double a = 0.25; a < 360; a += 0.85) angles.push_back(a);
    for (const double b : boundsInDegrees()) {
        angles.push_back(b - 0.6);
        angles.push_back(b + 0.6);
    }
    for (const double a : {0.0, 360.0, 360.02, 360.05}) angles.push_back(a);
    const std::vector<double> bounds = boundsInDegrees();
    std::erase_if(angles, [&](double a) {
        if (a < 0 || a > 360.05) return true;
        // A bound is a painted spoke; either side of it a pixel can belong to both.
        for (const double b : bounds) {
            if (std::abs(a - b) < 0.45 && !(b == 360 && a >= 360) && !(b == 0 && a == 0)) {
                return true;
            }
        }
        return false;
    });
    return angles;
}

TEST(WheelArt, TheSectorUnderThePointerIsTheOneTheStopPays) {
    Harness game;
    game.state().gJogadores = 1;
    game.stage().gotoScreen("jogo");
    game.frames(1);
    ASSERT_EQ(game.screen(), "jogo");
    auto* roda = dynamic_cast<Roda*>(game.find("Roda"));
    ASSERT_NE(roda, nullptr);

    Offscreen screen(VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics);
    ASSERT_TRUE(screen.ok()) << SDL_GetError();
    // Just under the pointer's tip, inside the painted faces and clear of their labels.
    const int x = static_cast<int>(L::kWheelX);
    const int y = static_cast<int>(L::kWheelY - 0.87 * L::kWheelRadius);

    int checked = 0;
    for (const double a : anglesToCheck()) {
        roda->restAt(degrees(a));
        screen.canvas().beginFrame(backgroundOf("jogo"));
        game.stage().draw(screen.canvas());
        screen.canvas().endFrame();
        screen.present();
        const SDL_Color c = screen.pixel(x, y);
        const auto drawn = valueOfColour(c);
        ASSERT_TRUE(drawn.has_value()) << "no sector face under the pointer at " << a << ": "
                                       << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(*drawn, valueAtRest(degrees(a))) << "at " << a << " degrees";
        ++checked;
    }
    EXPECT_GT(checked, 400);
}

}  // namespace
}  // namespace velmora
