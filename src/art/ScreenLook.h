#pragma once

#include <string>

#include "platform/Canvas.h"
#include "runtime/Stage.h"

namespace velmora {

// The colour a screen's frame is cleared to: the top of its background.
Color backgroundOf(const std::string& screen);

// One frame of the screen shown: its background, then its objects.
void drawScreen(Canvas& canvas, const Stage& stage);

}  // namespace velmora
