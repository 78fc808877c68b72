// What a frame draws again: the changed rectangles, merged where they meet, or the whole
// screen when most of it changed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/DirtyRegion.h"

namespace velmora {
namespace {

// SDL_Rect is a plain C struct with no operator== of its own, so the four fields are compared by
// hand.
bool same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(DirtyRegion, RectanglesApartStayApartAndOverlappingOnesMerge) {
    DirtyRegion d(1280, 720);
    EXPECT_TRUE(d.empty());
    d.add({10, 10, 20, 20});
    d.add({500, 500, 30, 30});
    d.add({25, 25, 20, 20});  // overlaps the first
    auto boxes = d.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    // The merged box comes after the untouched one, although its first part was added earlier. It
    // spans 10 to 45 on both axes, hence 35 by 35.
    EXPECT_TRUE(same(boxes[0], SDL_Rect{500, 500, 30, 30}));
    EXPECT_TRUE(same(boxes[1], SDL_Rect{10, 10, 35, 35}));
}

TEST(DirtyRegion, AMergeThatReachesAnotherRectangleTakesItToo) {
    DirtyRegion d(1280, 720);
    d.add({0, 0, 10, 10});
    d.add({40, 40, 10, 10});
    // Overlaps only the first; their union then overlaps the second.
    d.add({5, 5, 40, 2});
    // The first box has grown to {0, 0, 45, 10}, which ends at y = 10 and so stays clear of the
    // second at y = 40. The next add stretches it to {0, 0, 45, 45}, which does reach the second.
    ASSERT_EQ(d.boxes().size(), 2u);
    d.add({5, 5, 2, 40});
    const auto boxes = d.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(same(boxes[0], SDL_Rect{0, 0, 50, 50}));
}

TEST(DirtyRegion, OffScreenPartsAreDroppedAndEmptyRectanglesIgnored) {
    DirtyRegion d(1280, 720);
    d.add({-50, -50, 40, 40});
    d.add({100, 100, 0, 30});
    EXPECT_TRUE(d.empty());
    d.add({1270, 710, 40, 40});
    const auto boxes = d.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(same(boxes[0], SDL_Rect{1270, 710, 10, 10}));
}

TEST(DirtyRegion, MostOfTheScreenIsTheWholeScreen) {
    DirtyRegion d(1280, 720);
    d.add({0, 0, 1280, 300});
    EXPECT_EQ(d.boxes().size(), 1u);
    // Rows 300 to 400 stay unchanged, so the two bands never meet; a plain union would also stop
    // at row 600, not 720.
    d.add({0, 400, 1280, 200});  // together, 69 % of the screen
    const auto boxes = d.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(same(boxes[0], SDL_Rect{0, 0, 1280, 720}));
}

TEST(DirtyRegion, ManySmallRectanglesAreJoinedIntoAFewThatCoverThemAll) {
    DirtyRegion d(1280, 720);
    std::vector<SDL_Rect> added;
    for (int i = 0; i < 12; ++i) {
        // Squares 10 wide stand 60 apart, so none overlap, and only a cap on the number of boxes
        // can join them.
        added.push_back({100 + 60 * i, 200 + 20 * (i % 3), 10, 10});
        d.add(added.back());
    }
    const auto boxes = d.boxes();
    EXPECT_LE(boxes.size(), 8u);
    for (const SDL_Rect& r : added) {
        bool covered = false;
        for (const SDL_Rect& b : boxes) {
            SDL_Rect both;
            // The overlap equals r only when r lies wholly inside this one box; being covered by
            // several boxes together does not count.
            covered = covered || (SDL_IntersectRect(&r, &b, &both) && same(both, r));
        }
        EXPECT_TRUE(covered) << r.x << "," << r.y;
    }
}

}  // namespace
}  // namespace velmora
