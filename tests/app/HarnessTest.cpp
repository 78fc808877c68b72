/*
 * Checks that a fresh headless game reaches the menu having logged exactly one ad_start.
 */
#include "support/Harness.h"

namespace velmora {
namespace {

using testing::Harness;

TEST(Harness, StartsOnTheMenuAfterTheStartUp) {
    Harness game;
    EXPECT_EQ(game.screen(), "menu");
    EXPECT_EQ(Harness::count(game.events(), "\"event\":\"ad_start\""), 1);
}

}  // namespace
}  // namespace velmora
