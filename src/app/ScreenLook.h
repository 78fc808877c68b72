#pragma once

#include <string>

#include "platform/Canvas.h"

namespace velmora {

// The background colour of each screen.
Color backgroundOf(const std::string& screen);

}  // namespace velmora
