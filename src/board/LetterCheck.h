#pragma once

#include <string>

#include "core/Context.h"

namespace velmora {

// A key was released with its lower-case letter. In the normal mode it reveals and pays
// every hidden copy of the letter; in the answer-all mode it answers the green cell.
void confereLetra(Context& ctx, const std::string& letra);

}  // namespace velmora
