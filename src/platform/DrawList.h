#pragma once

#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace velmora {

// One frame's drawing kept as the list of its calls, to be played onto a real canvas.
// The window compares each frame with the one on the screen and, when nothing changed,
// leaves the screen alone instead of drawing and presenting the same picture again: on a
// phone an idle menu should cost next to nothing.
class DrawList : public Canvas {
  public:
    // Sizes of texts are asked of the real canvas, which knows the fonts.
    explicit DrawList(Canvas& measure) : measure_(&measure) {}

    // Starts a new frame on a screen of the given background colour.
    void clear(Color background);
    Color background() const { return background_; }
    bool empty() const { return calls_.empty(); }

    void drawSprite(const std::string& sprite, double x, double y, double alpha,
                    double angle) override;
    void setFont(const std::string& font) override;
    void setColor(Color color) override;
    void drawText(double x, double y, const std::string& text) override;
    void fillRect(double x, double y, double w, double h, Color color) override;
    Size textSize(const std::string& font, const std::string& text) override;
    void drawSpriteScaled(const std::string& sprite, double x, double y, double sx, double sy,
                          double alpha) override;
    void drawTextScaled(double x, double y, const std::string& text, double sx, double sy,
                        double alpha) override;

    // Makes the same calls, in the same order, on another canvas.
    void replay(Canvas& canvas) const;
    // The same background and the same calls with the same values.
    bool operator==(const DrawList& other) const;

  private:
    enum class Kind { Sprite, Font, Colour, Text, Rect, ScaledSprite, ScaledText };
    struct Call {
        Kind kind;
        std::string name;  // sprite, font or text
        // a, b: alpha and angle, or width and height; scaled: a alpha, b and c the scales
        double x = 0, y = 0, a = 0, b = 0;
        Color color{};
        double c = 0;
        bool operator==(const Call& other) const;
    };

    Canvas* measure_;
    Color background_{};
    std::vector<Call> calls_;
};

}  // namespace velmora
