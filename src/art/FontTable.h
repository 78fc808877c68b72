#pragma once

#include "platform/sdl/Fonts.h"

namespace velmora {

// The game's fonts: each name the screens draw in, the DejaVu file it is drawn from and its
// size in game units. The one list the window, the off-screen frames, the asset export and
// the tests take their fonts from.
const FontTable& gameFonts();
// The names of gameFonts(), in its order.
std::vector<std::string> fontNames();

}  // namespace velmora
