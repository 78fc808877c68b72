// The off-screen frame draws again only what changed since the frame before; frame after
// frame, it must show what drawing each frame whole shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "art/FontTable.h"
#include "art/ScreenLook.h"
#include "art/SpriteArt.h"
#include "platform/sdl/Offscreen.h"
#include "support/BoardFixture.h"
#include "support/FrameDifference.h"
#include "support/Harness.h"

namespace velmora {
namespace {

using testing::BoardGame;
using testing::Harness;

class TwoScreens {
  public:
    TwoScreens() { whole_.canvas().drawWholeFrames(true); }

    // Draws the stage on both; the number of pixels where they differ by more than the
    // rounding of a picture drawn through the renderer rather than directly.
    int drawAndCompare(const Stage& stage) {
        for (Offscreen* o : {&parts_, &whole_}) {
            o->canvas().beginFrame(backgroundOf(stage.screen()));
            drawScreen(o->canvas(), stage);
            o->canvas().endFrame();
            o->present();
        }
        return testing::frameDifference(*parts_.surface(), *whole_.surface()).pixels;
    }
    bool ok() const { return parts_.ok() && whole_.ok(); }

  private:
    Offscreen parts_{VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics};
    Offscreen whole_{VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics};
};

TEST(PartialRedraw, FromTheMenuThroughASpinFrameByFrame) {
    TwoScreens screens;
    ASSERT_TRUE(screens.ok()) << SDL_GetError();
    Harness game;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            game.frames(1);
            ASSERT_EQ(screens.drawAndCompare(game.stage()), 0)
                << "frame " << game.frame() << " on " << game.screen();
        }
    };
    frames(3);
    game.click("BtnJogar");
    game.answer("Ana");
    frames(2);
    game.click("Btn1Jogador");
    for (int i = 0; i < 200 && game.screen() != "jogo"; ++i) frames(1);
    ASSERT_EQ(game.screen(), "jogo");
    frames(80);
    // A throw: the wheel turns over the backdrop, the pointer and the panels, slows down,
    // stops and leads to the board or to the next turn.
    game.swipe(1000, 500);
    frames(300);
}

TEST(PartialRedraw, TheBoardAsLettersAreTried) {
    TwoScreens screens;
    ASSERT_TRUE(screens.ok()) << SDL_GetError();
    BoardGame game;
    game.open({{"UVA", "KIWI", "FIGO"}, "Fruta", 1, 1, 100});
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            game.frames(1);
            ASSERT_EQ(screens.drawAndCompare(game.stage()), 0)
                << "frame " << game.frame() << " on " << game.screen();
        }
    };
    frames(5);
    // A letter found (tiles turn and the score changes), then one that is not.
    game.press("i");
    frames(40);
    game.enter(300);
    frames(3);
    game.press("z");
    frames(40);
}

}  // namespace
}  // namespace velmora
