#pragma once

#include "core/GameState.h"
#include "platform/Services.h"

namespace velmora {

struct KeyRun {
    int lo;
    int hi;
};

// The key run of the category picked by v, 1 to 20 (the big categories take three values).
KeyRun keyRunForDraw(int v);

// Draws the round's category and words into gLista, gListaResposta and gTotalLetras.
// The caller runs the round reset first.
void drawRound(GameState& state, Random& random, SettingsStore& store);

}  // namespace velmora
