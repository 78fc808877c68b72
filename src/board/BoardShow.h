#pragma once

#include <cstddef>
#include <vector>

#include "board/Quadro.h"
#include "core/Context.h"

namespace velmora {

// What the board screen shows beside the rules: the value at stake large for a moment at
// entry, and every letter that comes onto the board turning its tile over, one tile after
// the other, each with a short sound. Driven from the board controller's step; drawing
// only reads it.
class BoardShow {
  public:
    explicit BoardShow(Context& ctx) : ctx_(ctx) {}

    // At the entry: the letters already on the board stand; the value is shown.
    void enter();
    // Notices the letters added since the last step and sets their tiles turning.
    void step();

    // Over the letters: the blank faces of the tiles still turning, or waiting to.
    void drawTurning(Canvas& canvas) const;
    // Over everything else: the value at stake.
    void drawValue(Canvas& canvas) const;

    // For the tests: the frame from which entry's tile turns, or -1 for a letter that
    // was on the board before this visit.
    long long turnFrom(std::size_t entry) const {
        return entry < turnFrom_.size() ? turnFrom_[entry] : -1;
    }

  private:
    void turnNew(std::size_t from);
    Branco* tileUnder(const quadro::DrawEntry& letter) const;

    Context& ctx_;
    long long enteredAt_ = 0;
    std::vector<long long> turnFrom_;
    struct Turning {
        double x, y;     // the tile's place
        double middle;   // its middle, about which the blank face turns
        long long from;  // the frame its turn begins
    };
    std::vector<Turning> turning_;
};

}  // namespace velmora
