#include "core/PointsTicker.h"

#include <cmath>

namespace velmora {

void PointsTicker::snap(long long points) {
    known_ = true;
    from_ = to_ = shown_ = points;
    gain_ = 0;
    age_ = kFloatFrames;
}

void PointsTicker::step(long long points) {
    if (!known_) return snap(points);
    if (points != to_) {
        // A change while counting counts on from where the number stands.
        gain_ = points - to_;
        from_ = shown_;
        to_ = points;
        age_ = 0;
    } else if (age_ < kFloatFrames) {
        ++age_;
    }
    if (age_ >= kCountFrames) {
        shown_ = to_;
        return;
    }
    // Quick at first, settling on the value: the last digits roll slowly into place.
    const double t = static_cast<double>(age_) / kCountFrames;
    const double eased = 1 - (1 - t) * (1 - t) * (1 - t);
    shown_ = from_ + std::llround(static_cast<double>(to_ - from_) * eased);
}

std::optional<long long> PointsTicker::gain() const {
    if (!known_ || gain_ <= 0 || age_ >= kFloatFrames) return std::nullopt;
    return gain_;
}

}  // namespace velmora
