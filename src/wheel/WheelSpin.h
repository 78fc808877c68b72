#pragma once

#include <optional>

#include "platform/Services.h"
#include "wheel/SectorTable.h"

namespace velmora {

// The wheel's motion, free of any screen: what Roda does in every frame.
struct WheelSpin {
    MicroDegrees angle = 0;
    MicroDegrees rotateForce = 0;  // per frame
    bool spinning = false;
    int result = 0;
    bool liberado = true;
    std::optional<MicroDegrees> stopAngle;  // the angle at the last stop: stopPosition x 24

    // One wheel update. Gives the sector value in the frame it becomes known.
    std::optional<int> update();

    double angleDegrees() const { return static_cast<double>(angle) / kMicroPerDegree; }
    double forceDegrees() const { return static_cast<double>(rotateForce) / kMicroPerDegree; }
    std::optional<double> stopPosition() const;
};

// How hard a swipe throws: distance is drag_start - drag_end in screen units. Taps, short
// and left-to-right swipes are thrown with a distance drawn from 325 to 485; the longest
// throw is that of 800.
MicroDegrees forceOfSwipe(double distance, Random& random);

inline constexpr MicroDegrees kSlowDownPerFrame = 50'000;  // 0.05 degrees
inline constexpr MicroDegrees kFullTurn = 360 * kMicroPerDegree;

}  // namespace velmora
