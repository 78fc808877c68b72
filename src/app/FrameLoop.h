#pragma once

#include <deque>

#include "app/GameSession.h"
#include "runtime/FrameClock.h"

namespace velmora {

// The logic side of one display refresh, the same in the window and in the browser: the
// presses and releases taken since the last refresh go to the steps one at a time, and
// real time says how many steps run. Nothing steps while a dialog holds the frame or the
// game is in the background.
class FrameLoop {
  public:
    explicit FrameLoop(GameSession& session) : session_(session) {}

    // A press or a release of the pointer, in game units; each step takes one.
    void queue(const PointerFrame& pointer) { pointer_.push_back(pointer); }
    // Runs the steps that real time owes at now (seconds on a monotonic clock); the steps
    // run are returned. The first call is the first step after start-up.
    int tick(double now);
    // The game is in the background or held: time until the next tick is not owed.
    void hold(double now) { clock_.hold(now); }
    double nextStepAt() const { return clock_.nextStepAt(); }
    long long stepsRun() const { return steps_; }

  private:
    PointerFrame nextPointer();

    GameSession& session_;
    FrameClock clock_;
    std::deque<PointerFrame> pointer_;
    long long steps_ = 0;
};

}  // namespace velmora
