// The buttons of the screens around a game: one tap is one button's, at every frame, also
// while buttons slide in.
#include <string>
#include <vector>

#include "core/SpriteSizes.h"
#include "support/Harness.h"

namespace velmora {
namespace {

using testing::Harness;

struct Box {
    std::string name;
    double left, top, right, bottom;
};

// The hit boxes of the screen's objects, as the releases see them.
std::vector<Box> buttonBoxes(Harness& game) {
    std::vector<Box> boxes;
    for (Object* o : game.stage().objects()) {
        if (o->sprite.empty()) continue;
        const SpriteSize s = spriteSize(o->sprite);
        if (s.w <= 0 || s.h <= 0) continue;
        const double left = o->x - s.originX, top = o->y - s.originY;
        boxes.push_back({o->name(), left, top, left + s.w, top + s.h});
    }
    return boxes;
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(MenuScreensLayout, NoTwoButtonsShareAPointAtAnyFrame) {
    for (const char* screen : {"menu", "jogadores", "game_over", "placar_local"}) {
        SCOPED_TRACE(screen);
        Harness game;
        game.state().gPontos1 = 500;
        game.stage().gotoScreen(screen);
        game.frames(1);
        ASSERT_EQ(game.screen(), screen);
        // Past the game-over screen's 75-frame wait and both slides.
        for (int frame = 0; frame <= 130; ++frame) {
            const auto boxes = buttonBoxes(game);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                    EXPECT_FALSE(overlap(boxes[i], boxes[j]))
                        << boxes[i].name << " and " << boxes[j].name << " at frame " << frame;
                }
            }
            game.frames(1);
        }
    }
}

TEST(MenuScreensLayout, TapOnTheArrivingMenuButtonOnlyLeaves) {
    Harness game;
    game.state().gPontos1 = 500;
    game.stage().gotoScreen("game_over");
    game.frames(1);
    game.takeNew();
    // The visible edge of the menu button, while the save button is still sliding in.
    game.down(1250, 600);
    game.up(1250, 600);
    EXPECT_EQ(game.screen(), "menu");
    EXPECT_EQ(Harness::count(game.takeNew(), "score_add"), 0);
}

}  // namespace
}  // namespace velmora
