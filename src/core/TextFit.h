#pragma once

#include <string>

#include "platform/Canvas.h"

namespace velmora {

// How much smaller a text must be set to be no wider than width: 1 when it fits.
double fitScale(Canvas& canvas, const std::string& font, const std::string& text, double width);

// Draws a text in the font with its top-left corner at (x, y), set smaller when it is wider
// than width, its middle line kept where the text's would be. The font is left set.
void drawTextFitted(Canvas& canvas, const std::string& font, double x, double y,
                    const std::string& text, double width, double alpha = 1.0);

// The same, centred on x.
void drawTextCentred(Canvas& canvas, const std::string& font, double x, double y,
                     const std::string& text, double width, double alpha = 1.0);

}  // namespace velmora
