#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Confetti.h"
#include "core/GameObject.h"
#include "wheel/Banner.h"
#include "wheel/WheelSpin.h"

namespace velmora {

// The prize wheel. Created with every visit of the wheel screen and put at rest where the
// game's last spin left it; it turns, slows down, stops, and hands the value of its sector
// to whoever listens.
//
// It also puts on the show around a spin, all of it drawing and sound that the rules never
// see: a tick for each peg that passes the pointer, the pointer's flap kicked by the pegs,
// the band under the pointer lit as the wheel slows and after it stops, the banner after a
// loss, a spin-again token leaving, and the paper of a board solved. It is drawn over the
// screen's other pieces, none of which stand on the wheel, so the banner and the paper
// lie over everything.
class Roda : public GameObject {
  public:
    Roda(Context& c, double px, double py);

    void onEntry() override;
    void onStep() override;
    void onDraw(Canvas& canvas) override;
    void fields(Fields& out) const override;

    WheelSpin& spin() { return spin_; }
    const WheelSpin& spin() const { return spin_; }
    // Puts the wheel at rest at an angle, as a stop there would leave it.
    void restAt(MicroDegrees angle);

    // Told the sector's value in the frame of the stop.
    std::function<void(int value)> onResult;

    // A loss on the wheel (0 or -100), said for the given frames; player is the name of
    // the player whose turn it now is, or empty in a one-player game.
    void showLoss(int value, const std::string& player, int frames);
    // The name of the player whose turn it is, alone.
    void showTurn(const std::string& player);
    // A spin-again token taken by a save leaves from where it stood.
    void tokenLeaves(double fromX, double fromY);
    // A board was solved: paper over the screen.
    void celebrate();

    // For the tests: the band lit under the pointer, and what the banner says.
    std::optional<std::size_t> litBand() const { return litBand_; }
    const Banner& banner() const { return banner_; }
    double flap() const { return flap_; }

  private:
    void stepFlap(MicroDegrees before, bool moved);
    void stepLight(const std::optional<int>& stopped);
    void drawLight(Canvas& canvas) const;
    void drawToken(Canvas& canvas) const;

    WheelSpin spin_;
    double flap_ = 0;  // degrees the pointer's flap is pushed aside
    std::optional<std::size_t> litBand_;
    long long stopFrame_ = -1;
    Banner banner_;
    struct Flight {
        double x, y;
        long long from;
    };
    std::optional<Flight> token_;
    Confetti confetti_;
};

}  // namespace velmora
