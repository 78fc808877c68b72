#include "runtime/FrameClock.h"

#include <cmath>

namespace velmora {

namespace {
// A display's refreshes come a little early or late; a step taken up to this much ahead of
// its time keeps a 60 Hz display at exactly one step per refresh instead of 0, 2, 1, ...
constexpr double kEarly = FrameClock::kStep * 0.2;
constexpr int kMostSteps = static_cast<int>(FrameClock::kCatchUp / FrameClock::kStep) + 1;
}  // namespace

int FrameClock::advance(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        owed_ = 0;
        return 1;
    }
    double elapsed = now - last_;
    last_ = now;
    if (elapsed < 0) elapsed = 0;
    // A long stall is forgotten: one step, and the beat starts again from here.
    if (elapsed > kCatchUp) {
        owed_ = 0;
        return 1;
    }
    owed_ += elapsed;
    int steps = static_cast<int>(std::floor((owed_ + kEarly) / kStep));
    if (steps > kMostSteps) steps = kMostSteps;
    if (steps < 0) steps = 0;
    owed_ -= steps * kStep;
    return steps;
}

void FrameClock::hold(double now) {
    if (!started_) return;
    last_ = now;
}

double FrameClock::nextStepAt() const {
    if (!started_) return 0;
    return last_ + (kStep - kEarly - owed_);
}

}  // namespace velmora
