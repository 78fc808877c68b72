/*
 * Measures a text in its font, works out how far it must shrink to fit a width, and draws it
 * plainly when neither size nor alpha has to change.
 */
#include "core/TextFit.h"

#include <algorithm>

namespace velmora {

double fitScale(Canvas& canvas, const std::string& font, const std::string& text, double width) {
    const Size size = canvas.textSize(font, text);
    if (size.w <= 0 || size.w <= width) return 1.0;
    // A text 400 wide in a space of 300 gives 0.75; the floor keeps the scale above zero even for
    // a width of 0.
    return std::max(0.05, width / size.w);
}

void drawTextFitted(Canvas& canvas, const std::string& font, double x, double y,
                    const std::string& text, double width, double alpha) {
    canvas.setFont(font);
    const double scale = fitScale(canvas, font, text, width);
    if (scale == 1.0 && alpha >= 1.0) {
        canvas.drawText(x, y, text);
        return;
    }
    const double h = canvas.textSize(font, text).h;
    // At h 40 and scale 0.5, y moves down by 10.
    canvas.drawTextScaled(x, y + h * (1 - scale) / 2, text, scale, scale, alpha);
}

void drawTextCentred(Canvas& canvas, const std::string& font, double x, double y,
                     const std::string& text, double width, double alpha) {
    const double scale = fitScale(canvas, font, text, width);
    const double w = canvas.textSize(font, text).w * scale;
    drawTextFitted(canvas, font, x - w / 2, y, text, width, alpha);
}

}  // namespace velmora
