// The wheel's motion on its own: the throw of a swipe, the slow-down, the stop one frame
// after the last step, the reset past a full turn and the sector table with its bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "wheel/SectorTable.h"
#include "wheel/WheelSpin.h"

namespace velmora {
namespace {

// Always draws the same number, and keeps the range it was asked for.
class FixedRandom : public Random {
  public:
    explicit FixedRandom(int value) : value_(value) {}
    void reseed() override {}
    int irandom(int lo, int hi) override {
        ++draws;
        lastLo = lo;
        lastHi = hi;
        return value_;
    }
    int draws = 0, lastLo = 0, lastHi = 0;

  private:
    int value_;
};

struct Landing {
    int motionFrames = 0;
    int value = 0;
    WheelSpin after;
};

// Runs updates until the sector is known; counts the updates that moved the wheel.
Landing runToStop(WheelSpin spin) {
    Landing out;
    for (int frame = 0; frame < 1000; ++frame) {
        const MicroDegrees before = spin.angle;
        const auto value = spin.update();
        if (spin.angle != before) ++out.motionFrames;
        if (value) {
            out.value = *value;
            out.after = spin;
            return out;
        }
    }
    ADD_FAILURE() << "the wheel never stopped";
    return out;
}

TEST(WheelThrow, SwipesOfTheGameGiveTheirForces) {
    struct Case {
        double distance;
        double force;
    };
    const Case cases[] = {{326, 7.172}, {400, 8.8},  {500, 11.0},  {600, 13.2},
                          {800, 17.6},  {801, 17.6}, {1000, 17.6}, {325.5, 7.161}};
    for (const Case& c : cases) {
        FixedRandom random(400);
        const MicroDegrees force = forceOfSwipe(c.distance, random);
        EXPECT_EQ(force, degrees(c.force)) << c.distance;
        EXPECT_EQ(random.draws, 0) << c.distance;
    }
}

TEST(WheelThrow, TapsShortAndBackwardSwipesAreThrownWithADrawnDistance) {
    const double distances[] = {0,  325,  324.9, 1,
                                -1, -300, -1280, std::numeric_limits<double>::quiet_NaN()};
    for (const double d : distances) {
        for (const int drawn : {325, 400, 485}) {
            FixedRandom random(drawn);
            const MicroDegrees force = forceOfSwipe(d, random);
            EXPECT_EQ(random.draws, 1) << d;
            EXPECT_EQ(random.lastLo, 325);
            EXPECT_EQ(random.lastHi, 485);
            EXPECT_EQ(force, static_cast<MicroDegrees>(drawn) * 22'000) << d << " drew " << drawn;
        }
    }
    FixedRandom weakest(325), strongest(485);
    EXPECT_EQ(forceOfSwipe(0, weakest), degrees(7.15));
    EXPECT_EQ(forceOfSwipe(0, strongest), degrees(10.67));
}

// The throws worked out by hand from rest at 0: 0.05 less per frame, back to 0 (not
// down by 360) once past a full turn.
TEST(WheelSpinMotion, ThrowsFromRestLandWhereTheArithmeticSays) {
    struct Case {
        double distance;
        int motionFrames;
        double stopDegrees;
        int value;
    };
    const Case cases[] = {
        {500, 220, 124.25, 0},  {800, 352, 182.75, 400},  {1000, 352, 182.75, 400},
        {400, 176, 51.75, 600}, {600, 264, 299.75, -100},
    };
    for (const Case& c : cases) {
        FixedRandom random(400);
        WheelSpin spin;
        spin.rotateForce = forceOfSwipe(c.distance, random);
        const Landing landing = runToStop(spin);
        EXPECT_EQ(landing.motionFrames, c.motionFrames) << c.distance;
        EXPECT_EQ(landing.after.angle, degrees(c.stopDegrees)) << c.distance;
        EXPECT_EQ(landing.value, c.value) << c.distance;
        EXPECT_EQ(landing.after.rotateForce, 0);
        EXPECT_FALSE(landing.after.spinning);
        ASSERT_TRUE(landing.after.stopPosition().has_value());
        EXPECT_DOUBLE_EQ(*landing.after.stopPosition(), c.stopDegrees / 24) << c.distance;
    }
}

TEST(WheelSpinMotion, StopsOneFrameAfterTheLastStepAndLooksUpInThatFrame) {
    WheelSpin spin;
    spin.rotateForce = degrees(0.1);
    EXPECT_FALSE(spin.update());  // +0.1
    EXPECT_FALSE(spin.update());  // +0.05, the force is now exactly 0
    EXPECT_TRUE(spin.spinning);
    EXPECT_EQ(spin.angle, degrees(0.15));
    EXPECT_EQ(spin.rotateForce, 0);
    const auto value = spin.update();
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, 400);
    EXPECT_EQ(spin.result, 400);
    EXPECT_FALSE(spin.spinning);
    // Once looked up, the stop is not looked up again.
    EXPECT_FALSE(spin.update());
    EXPECT_FALSE(spin.update());
}

TEST(WheelSpinMotion, AFullTurnIsKeptAndOnlyAngleAboveItGoesBackToZero) {
    WheelSpin spin;
    spin.angle = degrees(360);
    spin.rotateForce = degrees(1);
    spin.update();
    EXPECT_EQ(spin.angle, degrees(361));  // exactly 360 is not past a full turn
    spin.update();
    EXPECT_EQ(spin.angle, degrees(0.95));  // set to 0, then the step
}

TEST(WheelSpinMotion, AStopJustPastAFullTurnKeepsItsAngleAndPaysTheFirstBand) {
    WheelSpin spin;
    spin.angle = degrees(359.99);
    spin.rotateForce = degrees(0.05);
    spin.update();
    const auto value = spin.update();
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, 400);
    EXPECT_EQ(spin.angle, degrees(360.04));
    EXPECT_EQ(*spin.stopPosition(), 0.0);
}

TEST(WheelSpinMotion, ALockedWheelHoldsItsForceAndGoesOnceFree) {
    WheelSpin spin;
    spin.liberado = false;
    spin.rotateForce = degrees(8.8);
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(spin.update());
    EXPECT_EQ(spin.angle, 0);
    EXPECT_FALSE(spin.spinning);
    spin.liberado = true;
    spin.update();
    EXPECT_TRUE(spin.spinning);
    EXPECT_EQ(spin.angle, degrees(8.8));
    const Landing landing = runToStop(spin);
    EXPECT_EQ(landing.after.angle, degrees(51.75));
    EXPECT_EQ(landing.value, 600);
}

// The table as the wheel's makers drew it, in degrees: each band's upper bound and value.
struct Band {
    double toDegrees;
    int value;
};
constexpr Band kDrawn[] = {
    {13.92, 400},  {27.12, 700},  {41.76, 0},     {55.92, 600},   {69.12, 900},  {84.72, 500},
    {101.52, 100}, {116.64, 800}, {132.96, 0},    {147.84, 1000}, {163.44, 300}, {178.32, 500},
    {192.96, 400}, {205.44, 600}, {219.36, 0},    {233.52, 700},  {246.24, 300}, {261.6, 100},
    {278.64, 900}, {294, 200},    {309.12, -100}, {326.4, 1000},  {342.72, 800}, {358.32, 200},
};

TEST(SectorTable, EveryBandPaysItsValueInsideAndOnItsUpperBound) {
    double from = 0;
    for (const Band& band : kDrawn) {
        const double middle = (from + band.toDegrees) / 2;
        EXPECT_EQ(valueAtRest(degrees(middle)), band.value) << middle;
        EXPECT_EQ(valueAtRest(degrees(from) + 1), band.value) << "just above " << from;
        if (band.toDegrees < 358.32) {
            // A bound shared by two bands belongs to the earlier one.
            EXPECT_EQ(valueAtRest(degrees(band.toDegrees)), band.value) << band.toDegrees;
        }
        from = band.toDegrees;
    }
}

TEST(SectorTable, StopsAtTheEdgesOfATurn) {
    struct Case {
        double stopDegrees;
        int value;
    };
    const Case cases[] = {
        {0, 400},           // the rest position of a new visit
        {13.92, 400},       // a stop position of exactly 0.58
        {13.920001, 700},   // just past it
        {342.72, 800},      // 14.28 ends band 23
        {358.319999, 200},  // the last of band 24
        {358.32, 400},      // 14.93 and on fold back to band 1
        {359.999999, 400}, {360, 400}, {360.05, 400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valueAtRest(degrees(c.stopDegrees)), c.value) << c.stopDegrees;
}

}  // namespace
}  // namespace velmora
