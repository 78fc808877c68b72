// Numbers in the headless output (and the page's dump) are written by our own formatter, as
// the browser's standard library has no std::to_chars for doubles. The output is checked from
// outside the project, so it must be the very text std::to_chars writes, for every double.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/headless/Json.h"

namespace {

std::string reference(double value) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

TEST(JsonNumber, WritesWhatToCharsWritesAtTheEdges) {
    const double cases[] = {
        0.0,
        -0.0,
        1,
        -1,
        100,
        1e15,
        1e16,
        1e17,
        1e20,
        1e21,
        1e22,
        1e23,
        123456789012345680000.0,
        0.1,
        0.2,
        0.3,
        1.0 / 3,
        2.0 / 3,
        -0.5,
        0.001,
        0.0001,
        1e-5,
        1e-7,
        1.5e-7,
        12.5,
        9007199254740992.0,
        9007199254740993.0,
        4503599627370497.5,
        5e-324,
        -5e-324,
        2.2250738585072014e-308,
        2.2250738585072009e-308,
        DBL_MAX,
        -DBL_MAX,
        DBL_MIN,
        DBL_EPSILON,
        1 + DBL_EPSILON,
        0.30000000000000004,
        359.99999999999994,
        1.7976931348623157e308,
        // Powers of two: the doubles below each are twice as close as those above.
        std::ldexp(1.0, 60),
        std::ldexp(1.0, -60),
        std::ldexp(1.0, 1023),
        std::ldexp(1.0, -1022),
        std::ldexp(1.0, 89),
        9.5e-5,
        123.456,
        5e22,
        8.41e21,
        2.5e-3,
    };
    for (double v : cases) {
        EXPECT_EQ(velmora::json::number(v), reference(v)) << "for " << reference(v);
    }
}

TEST(JsonNumber, WritesWhatToCharsWritesForAnyDouble) {
    std::mt19937_64 bits(20261230);
    int mismatches = 0;
    for (int i = 0; i < 50000 && mismatches < 5; ++i) {
        const double v = std::bit_cast<double>(bits());
        if (!std::isfinite(v)) continue;
        const std::string ours = velmora::json::number(v);
        if (ours != reference(v)) {
            ++mismatches;
            ADD_FAILURE() << "ours " << ours << ", std::to_chars " << reference(v);
        }
    }
}

TEST(JsonNumber, WritesWhatToCharsWritesForTheGamesOwnValues) {
    // Angles, positions, opacities and forces as the game computes them: sums and products of
    // short decimals, where a formatter that rounds carelessly shows its extra digits.
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> angle(0, 360), unit(0, 1), place(-200, 1500);
    for (int i = 0; i < 20000; ++i) {
        for (double v : {angle(gen), unit(gen), place(gen), std::round(place(gen) * 10) / 10,
                         0.1 * (i % 1000), i * 0.05 - 17, 360.0 - i * 1e-3}) {
            ASSERT_EQ(velmora::json::number(v), reference(v));
        }
    }
}

TEST(JsonNumber, NotANumberIsNull) {
    EXPECT_EQ(velmora::json::number(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(velmora::json::number(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(velmora::json::number(-std::numeric_limits<double>::infinity()), "null");
}

}  // namespace
