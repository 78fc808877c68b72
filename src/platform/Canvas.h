#pragma once

#include <string>

namespace velmora {

struct Color {
    unsigned char r = 0, g = 0, b = 0, a = 255;
};

struct Size {
    int w = 0, h = 0;
};

// Drawing and text, in game units (1280 x 720, y downward). The back end scales
// to the window; game code never sees pixels of the real screen.
class Canvas {
  public:
    virtual ~Canvas() = default;
    // Draws a sprite with its origin at (x, y), rotated counterclockwise by angle degrees.
    virtual void drawSprite(const std::string& sprite, double x, double y, double alpha = 1.0,
                            double angle = 0.0) = 0;
    virtual void setFont(const std::string& font) = 0;
    virtual void setColor(Color color) = 0;
    // Top-left corner of the text at (x, y); the text is UTF-8.
    virtual void drawText(double x, double y, const std::string& text) = 0;
    virtual void fillRect(double x, double y, double w, double h, Color color) = 0;
    virtual Size textSize(const std::string& font, const std::string& text) = 0;

    // A sprite stretched sx times across and sy times down about its origin at (x, y), as a
    // tile turning over or a badge that swells. A canvas that cannot stretch draws it whole.
    virtual void drawSpriteScaled(const std::string& sprite, double x, double y, double sx,
                                  double sy, double alpha = 1.0) {
        if (sx > 0 && sy > 0) drawSprite(sprite, x, y, alpha, 0.0);
    }
    // A text scale times its font's size, its top-left corner at (x, y). The same scale both
    // ways draws the text at that size (a name made smaller to fit its place); two scales
    // stretch it (a letter turning over with its tile).
    virtual void drawTextScaled(double x, double y, const std::string& text, double sx, double sy,
                                double alpha = 1.0) {
        (void)alpha;
        if (sx > 0 && sy > 0) drawText(x, y, text);
    }
};

}  // namespace velmora
