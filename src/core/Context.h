#pragma once

#include "core/GameState.h"
#include "platform/Services.h"
#include "runtime/Stage.h"

namespace velmora {

// Everything a game object reaches: the game-wide record, the platform and the runtime.
// Handed to every object, so two games can run side by side in one test.
struct Context {
    GameState& state;
    Services& services;
    Stage& stage;
};

}  // namespace velmora
