#pragma once

#include "core/Context.h"

namespace velmora {

// The set-up that the menu, the wheel screen and the game-over screen run right after
// keeping the display awake.
void sharedSetUp(Context& ctx);

}  // namespace velmora
