// The logic keeps the rules' 60 steps a second whatever the display's rate, catches up a
// short stall and forgets a long one.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/FrameClock.h"

namespace velmora {
namespace {

// Steps counted over `seconds` of refreshes at `hz`, each refresh late or early by the
// jitter pattern, and the most steps any one refresh ran.
struct Count {
    long long steps = 0;
    int most = 0;
    int refreshesWithout = 0;
};

Count refreshes(double hz, double seconds, double jitter = 0) {
    FrameClock clock;
    Count c;
    const long long n = std::llround(hz * seconds);
    for (long long i = 0; i <= n; ++i) {
        const double wobble = jitter * static_cast<double>((i % 3) - 1);  // -j, 0, +j, ...
        const int s = clock.advance(100.0 + static_cast<double>(i) / hz + wobble);
        c.steps += s;
        c.most = std::max(c.most, s);
        c.refreshesWithout += s == 0;
    }
    return c;
}

TEST(FrameClock, StepsSixtyTimesASecondAtEveryDisplayRate) {
    struct Case {
        double hz;
        double jitter;
        int most;
    };
    const Case cases[] = {
        {60, 0, 1},      {60, 0.002, 1}, {90, 0, 1}, {120, 0, 1},
        {144, 0.001, 1}, {30, 0, 2},     {24, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        const Count got = refreshes(c.hz, 10, c.jitter);
        // 600 steps in 10 s, one more for the first refresh, give or take the last one.
        EXPECT_NEAR(static_cast<double>(got.steps), 601, 1);
        EXPECT_LE(got.most, c.most);
    }
}

TEST(FrameClock, AtSixtyHertzEveryRefreshStepsOnceDespiteJitter) {
    const Count got = refreshes(60, 10, 0.003);
    EXPECT_EQ(got.refreshesWithout, 0);
    EXPECT_EQ(got.most, 1);
}

TEST(FrameClock, AShortStallIsCaughtUp) {
    FrameClock clock;
    clock.advance(0);
    for (int i = 1; i <= 60; ++i) clock.advance(i / 60.0);
    // A fifth of a second without a refresh: its twelve steps come at once.
    EXPECT_EQ(clock.advance(1.0 + 0.2), 12);
    EXPECT_EQ(clock.advance(1.2 + 1 / 60.0), 1);
}

TEST(FrameClock, ALongStallIsForgottenNotRaced) {
    FrameClock clock;
    clock.advance(0);
    clock.advance(1 / 60.0);
    EXPECT_EQ(clock.advance(30.0), 1);
    EXPECT_EQ(clock.advance(30.0 + 1 / 60.0), 1);
}

TEST(FrameClock, TimeHeldIsNotOwed) {
    FrameClock clock;
    clock.advance(0);
    // A dialog stood open for two seconds, refreshing all the while.
    for (double t = 0.01; t < 2; t += 0.01) clock.hold(t);
    clock.hold(2.0);
    EXPECT_EQ(clock.advance(2.0 + 1 / 60.0), 1);
}

TEST(FrameClock, NextStepIsDueOneStepAfterTheLast) {
    FrameClock clock;
    EXPECT_EQ(clock.nextStepAt(), 0);
    clock.advance(5.0);
    EXPECT_GT(clock.nextStepAt(), 5.0);
    EXPECT_LE(clock.nextStepAt(), 5.0 + FrameClock::kStep);
    EXPECT_EQ(clock.advance(clock.nextStepAt()), 1);
}

}  // namespace
}  // namespace velmora
