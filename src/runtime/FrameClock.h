#pragma once

namespace velmora {

// The game's rules count frames of a 60-a-second clock, so the logic steps on a fixed
// 60 Hz beat taken from real time, whatever the display's rate: at 120 Hz every other
// refresh steps, at 30 Hz every refresh steps twice. A short stall is caught up; after a
// long one (a hidden tab, a phone in the pocket) the game goes on from where it was
// instead of racing through the time it missed.
class FrameClock {
  public:
    static constexpr double kStep = 1.0 / 60;
    // The longest stall that is caught up; longer ones are forgotten.
    static constexpr double kCatchUp = 0.25;

    // The steps due at now, seconds on a monotonic clock. The first call steps once.
    int advance(double now);
    // The logic is held (a dialog, the background): the time until the next advance is
    // not owed to it.
    void hold(double now);
    // When the next step falls due; before the first advance, at once.
    double nextStepAt() const;

  private:
    bool started_ = false;
    double last_ = 0;
    // Time owed to the logic and not yet stepped; a little below 0 when a refresh that came
    // early took its step ahead.
    double owed_ = 0;
};

}  // namespace velmora
