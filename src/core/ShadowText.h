#pragma once

#include <string>

#include "platform/Canvas.h"

namespace velmora {

// A text drawn twice, first in black shifted by (dx, dy), then in its colour at its place,
// so the black copy shows as a shadow under it: the titles and the game-over lines.
inline void drawShadowed(Canvas& canvas, const std::string& font, Color color, double x, double y,
                         const std::string& text, double dx, double dy) {
    canvas.setFont(font);
    canvas.setColor(Color{0, 0, 0, 255});
    canvas.drawText(x + dx, y + dy, text);
    canvas.setColor(color);
    canvas.drawText(x, y, text);
}

}  // namespace velmora
