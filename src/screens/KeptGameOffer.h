#pragma once

#include "core/Context.h"

namespace velmora {

// At the first menu of a run: when the last run left a game in progress, asks whether to
// go on with it. Yes goes on from the wheel of the turn it was kept at; no drops it. A kept
// file that is not such a game is dropped without a question.
void offerKeptGame(Context& ctx);

}  // namespace velmora
