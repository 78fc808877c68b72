#pragma once

#include "core/Context.h"

namespace velmora {

// The wheel screen, jogo: where every turn begins.
void buildJogo(Context& ctx);

}  // namespace velmora
