#pragma once

#include <functional>

#include "core/GameObject.h"
#include "wheel/WheelSpin.h"

namespace velmora {

// The prize wheel. Created with every visit of the wheel screen and put at rest where the
// game's last spin left it; it turns, slows down, stops, and hands the value of its sector
// to whoever listens.
class Roda : public GameObject {
  public:
    Roda(Context& c, double px, double py);

    void onStep() override;
    void onDraw(Canvas& canvas) override;
    void fields(Fields& out) const override;

    WheelSpin& spin() { return spin_; }
    const WheelSpin& spin() const { return spin_; }
    // Puts the wheel at rest at an angle, as a stop there would leave it.
    void restAt(MicroDegrees angle);

    // Told the sector's value in the frame of the stop.
    std::function<void(int value)> onResult;

  private:
    WheelSpin spin_;
};

}  // namespace velmora
