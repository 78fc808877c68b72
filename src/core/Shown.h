#pragma once

#include "core/PointsTicker.h"

namespace velmora {

// What the screens last showed the player, so that the next screen can show a change
// happening instead of a number that jumps. It lives beside the game state for the whole
// run; the rules never read it and the dump does not list it.
struct Shown {
    PointsTicker pontos1;
    PointsTicker pontos2;
    // The player whose turn the wheel screen last named; 0 before a game's first turn.
    int jogadorAtivo = 0;
};

}  // namespace velmora
