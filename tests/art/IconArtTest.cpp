// The game's icon: one picture at every size, with clean edges over any background.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <set>
#include <vector>

#include "art/IconArt.h"
#include "core/Palette.h"
#include "core/SectorLook.h"

namespace velmora {
namespace {

using Pixels = std::vector<std::uint32_t>;

int alphaOf(std::uint32_t p) {
    return static_cast<int>(p >> 24);
}
int channel(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}
std::uint32_t at(const Pixels& icon, int size, int x, int y) {
    return icon[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                static_cast<std::size_t>(x)];
}
int distance(std::uint32_t p, Color c) {
    return std::abs(channel(p, 16) - c.r) + std::abs(channel(p, 8) - c.g) +
           std::abs(channel(p, 0) - c.b);
}

// The icon of `from` pixels averaged down to `to` (a whole divisor), in premultiplied
// channels: what the larger picture looks like at the smaller size.
std::vector<double> shrunk(const Pixels& icon, int from, int to) {
    const int k = from / to;
    std::vector<double> out;
    for (int y = 0; y < to; ++y) {
        for (int x = 0; x < to; ++x) {
            double sums[4] = {};
            for (int dy = 0; dy < k; ++dy) {
                for (int dx = 0; dx < k; ++dx) {
                    const std::uint32_t p = at(icon, from, x * k + dx, y * k + dy);
                    const double a = alphaOf(p) / 255.0;
                    sums[0] += a;
                    for (int c = 0; c < 3; ++c) sums[c + 1] += a * channel(p, 16 - 8 * c);
                }
            }
            for (double s : sums) out.push_back(s / (k * k));
        }
    }
    return out;
}

TEST(IconArt, IsPaintedAtEverySizeAskedForWithTransparentCornersAndAnOpaqueMiddle) {
    for (const int size : {16, 24, 25, 32, 48, 64, 100, 192, 256, 512, 1024}) {
        SCOPED_TRACE(size);
        const Pixels icon = paintIcon(size);
        ASSERT_EQ(icon.size(), static_cast<std::size_t>(size * size));
        for (const auto& [x, y] :
             {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(alphaOf(at(icon, size, x, y)), 0) << x << "," << y;
        EXPECT_EQ(alphaOf(at(icon, size, size / 2, size / 2)), 255);
        // The plate fills the picture up to its thin margin on every side.
        EXPECT_EQ(alphaOf(at(icon, size, size / 2, size / 10)), 255);
        EXPECT_EQ(alphaOf(at(icon, size, size / 10, size / 2)), 255);
    }
    EXPECT_EQ(paintIcon(1).size(), 1u);
}

TEST(IconArt, RefusesSizesItCannotPaint) {
    for (const int size : {0, -1, -512, kIconMaxSize + 1, INT_MAX, INT_MIN}) {
        EXPECT_TRUE(paintIcon(size).empty()) << size;
    }
}

// A part placed in pixels rather than in parts of the side would sit elsewhere at
// another size.
TEST(IconArt, LargerSizesShrunkDownShowTheSamePicture) {
    const Pixels large = paintIcon(512);
    for (const int size : {32, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::vector<double> want = shrunk(large, 512, size);
        const std::vector<double> got = shrunk(paintIcon(size), size, size);
        double total = 0, worst = 0;
        for (std::size_t i = 0; i < want.size(); ++i) {
            const double gap = std::abs(want[i] - got[i]);
            total += gap;
            worst = std::max(worst, gap);
        }
        // Edges move by a fraction of a pixel between the two samplings, nothing by more.
        EXPECT_LT(total / static_cast<double>(want.size()), 1.5);
        EXPECT_LT(worst, 48.0);
    }
}

// A see-through edge pixel keeps the plate's colour: averaging colours without their
// opacity would darken it toward the transparent black outside, a dark rim on a light menu.
TEST(IconArt, EdgePixelsKeepThePlateColour) {
    for (const int size : {16, 48, 192, 512}) {
        SCOPED_TRACE(size);
        const Pixels icon = paintIcon(size);
        int edges = 0;
        for (const std::uint32_t p : icon) {
            if (alphaOf(p) == 0 || alphaOf(p) == 255) continue;
            ++edges;
            ASSERT_LE(distance(p, palette::background), 3)
                << std::hex << p << " alpha " << std::dec << alphaOf(p);
        }
        EXPECT_GT(edges, 0) << "an edge without soft pixels is jagged";
    }
}

// Walking round the wheel just inside its rim meets the game's sector colours and nothing
// else: the icon is the game's own wheel.
TEST(IconArt, TheWheelShowsTheGamesSectorColours) {
    const int size = 512;
    const Pixels icon = paintIcon(size);
    std::set<int> seen;
    for (int step = 0; step < 360; ++step) {
        const double a = step * std::numbers::pi / 180.0;
        const int x = static_cast<int>(size * (0.5 + 0.25 * std::cos(a)));
        const int y = static_cast<int>(size * (0.545 + 0.25 * std::sin(a)));
        const std::uint32_t p = at(icon, size, x, y);
        for (const int value : {-100, 0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}) {
            if (distance(p, sectorLook(value).face) <= 6) seen.insert(value);
        }
    }
    EXPECT_EQ(seen.size(), 12u);
}

}  // namespace
}  // namespace velmora
