#pragma once

#include <optional>
#include <string>

#include "core/GameState.h"
#include "platform/Services.h"
#include "runtime/Stage.h"

namespace velmora::soak {

// What must hold between any two frames of any game, whatever the player did. The first
// broken promise, said in a few words, or nothing.
std::optional<std::string> brokenInvariant(GameState& state, const Stage& stage,
                                           ScoreTable& scores);

}  // namespace velmora::soak
