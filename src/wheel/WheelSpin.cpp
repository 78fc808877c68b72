#include "wheel/WheelSpin.h"

#include <cmath>

namespace velmora {

namespace {
constexpr double kShortestThrow = 325;
constexpr double kLongestThrow = 800;
constexpr int kDrawnFrom = 325, kDrawnTo = 485;
// 0.022 degrees per frame for every unit of swipe.
constexpr double kForcePerUnit = 22'000;
}  // namespace

MicroDegrees forceOfSwipe(double distance, Random& random) {
    if (!(distance > kShortestThrow)) {
        distance = random.irandom(kDrawnFrom, kDrawnTo);
    } else if (distance > kLongestThrow) {
        distance = kLongestThrow;
    }
    // Whole distances give whole millionths; a pointer between units rounds to the nearest.
    return std::llround(distance * kForcePerUnit);
}

int drawThrowFactor(Random& throws) {
    return throws.irandom(kWeakestThrow, kWholeThrow);
}

MicroDegrees thrownForce(MicroDegrees force, int factor) {
    // Whole numbers all through, so a script that knows the factor can work out its throw.
    return (force * factor + kWholeThrow / 2) / kWholeThrow;
}

std::optional<int> WheelSpin::update() {
    if (rotateForce > 0 && liberado) {
        // Back to 0, not down by a turn: the wheel's own habit, which the sector table
        // is laid out for. An angle of exactly 360 stays.
        if (angle > kFullTurn) angle = 0;
        spinning = true;
        angle += rotateForce;
        rotateForce -= kSlowDownPerFrame;
    } else if (rotateForce <= 0 && spinning && liberado) {
        spinning = false;
        stopAngle = angle;
        result = -1;
        rotateForce = 0;
    }
    // A separate test, so the lookup comes in the very frame of the stop.
    if (rotateForce == 0 && !spinning && result == -1 && liberado && stopAngle) {
        stopAngle = lookupAngle(*stopAngle);
        result = sectorValueAt(*stopAngle);
        return result;
    }
    return std::nullopt;
}

std::optional<double> WheelSpin::stopPosition() const {
    if (!stopAngle) return std::nullopt;
    return static_cast<double>(*stopAngle) / static_cast<double>(24 * kMicroPerDegree);
}

}  // namespace velmora
