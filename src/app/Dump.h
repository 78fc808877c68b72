#pragma once

#include <string>

#include "app/GameSession.h"

namespace velmora {

// The fields of a dump line after "event": screen, state, objects, scores, timers.
std::string dumpFields(GameSession& session);

}  // namespace velmora
