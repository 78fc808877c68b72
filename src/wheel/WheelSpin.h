#pragma once

#include <optional>

#include "platform/Services.h"
#include "wheel/SectorTable.h"

namespace velmora {

inline constexpr int kWholeThrow = 1'000'000;  // a factor of 1, in millionths
// The weakest hand puts 94 % of a swipe's force into the throw. Every strong swipe is clamped
// to the same force; this spread is what keeps where it stops from being learnt, while a
// gentle throw still goes roughly where it is aimed.
inline constexpr int kWeakestThrow = 940'000;

// The wheel's motion, free of any screen: what Roda does in every frame.
struct WheelSpin {
    MicroDegrees angle = 0;
    MicroDegrees rotateForce = 0;  // per frame
    bool spinning = false;
    int result = 0;
    bool liberado = true;
    std::optional<MicroDegrees> stopAngle;  // the angle at the last stop: stopPosition x 24
    // How much of its swipe's force the next throw puts into the wheel, in millionths.
    int throwFactor = kWholeThrow;

    // One wheel update. Gives the sector value in the frame it becomes known.
    std::optional<int> update();

    double angleDegrees() const { return static_cast<double>(angle) / kMicroPerDegree; }
    double forceDegrees() const { return static_cast<double>(rotateForce) / kMicroPerDegree; }
    std::optional<double> stopPosition() const;
};

// The factor of the next throw, drawn uniformly from the throws' own stream.
int drawThrowFactor(Random& throws);
// A swipe's force as a hand with this factor puts it into the wheel, to the nearest
// millionth of a degree.
MicroDegrees thrownForce(MicroDegrees force, int factor);

// How hard a swipe throws: distance is drag_start - drag_end in screen units. Taps, short
// and left-to-right swipes are thrown with a distance drawn from 325 to 485; the longest
// throw is that of 800.
MicroDegrees forceOfSwipe(double distance, Random& random);

inline constexpr MicroDegrees kSlowDownPerFrame = 50'000;  // 0.05 degrees
inline constexpr MicroDegrees kFullTurn = 360 * kMicroPerDegree;

}  // namespace velmora
