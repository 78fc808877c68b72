#pragma once

#include <cstdint>
#include <vector>

#include "platform/Canvas.h"

namespace velmora {

// A shower of paper over the whole screen, for a board solved. Its own little generator
// makes the pieces, so a celebration never draws on the game's random numbers.
class Confetti {
  public:
    // Starts a shower; seed varies it from one to the next.
    void start(std::uint32_t seed);
    void step();
    void draw(Canvas& canvas) const;
    bool active() const { return !pieces_.empty(); }

  private:
    struct Piece {
        double x, y, vx, vy;
        double turn, spin;  // the piece tumbles: its width follows the cosine of its turn
        double w, h;
        Color color;
    };
    std::vector<Piece> pieces_;
    int age_ = 0;
};

}  // namespace velmora
