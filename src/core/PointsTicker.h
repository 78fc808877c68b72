#pragma once

#include <optional>

namespace velmora {

// Points as the wheel screen shows them. When the game's points change, the number counts
// from what was shown to the new value over about half a second, and a gain floats up
// beside it; a loss counts down. Stepped once a frame; drawing only reads it.
class PointsTicker {
  public:
    static constexpr int kCountFrames = 30;
    static constexpr int kFloatFrames = 50;

    // Shows these points at once, with nothing counting or floating.
    void snap(long long points);
    // Shows these points at once if nothing was shown yet.
    void know(long long points) {
        if (!known_) snap(points);
    }
    // One frame toward the game's points; the first step of a ticker never shown snaps.
    void step(long long points);

    long long shown() const { return shown_; }
    bool counting() const { return known_ && shown_ != to_; }
    // The gain floating beside the points while it shows, and how far on it is (0 to 1).
    std::optional<long long> gain() const;
    double gainProgress() const { return static_cast<double>(age_) / kFloatFrames; }
    // Counting down toward less than was shown.
    bool falling() const { return counting() && to_ < from_; }

  private:
    bool known_ = false;
    long long from_ = 0, to_ = 0, shown_ = 0;
    long long gain_ = 0;
    int age_ = kFloatFrames;
};

}  // namespace velmora
