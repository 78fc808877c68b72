#pragma once

#include "core/Context.h"

namespace velmora {

// Builders of the screens around a game: each places the screen's objects.
void buildInicio(Context& ctx);
void buildMenu(Context& ctx);
void buildJogadores(Context& ctx);
void buildGameOver(Context& ctx);
void buildPlacarLocal(Context& ctx);

}  // namespace velmora
