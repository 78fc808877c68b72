#pragma once

#include <string>

#include "runtime/Stage.h"

namespace velmora {

// The first object of a name on the screen. "Tecla:a" names the first Tecla whose own
// fields hold the text "a", as the letter keys of the board do.
Object* findByName(const Stage& stage, const std::string& name);

}  // namespace velmora
