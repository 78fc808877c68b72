#pragma once

#include "core/GameState.h"
#include "core/Shown.h"
#include "platform/Services.h"
#include "runtime/Stage.h"

namespace velmora {

// Everything a game object reaches: the game-wide record, the platform and the runtime,
// and what the screens last showed. Handed to every object, so two games can run side by
// side in one test.
struct Context {
    GameState& state;
    Services& services;
    Stage& stage;
    Shown& shown;
};

}  // namespace velmora
