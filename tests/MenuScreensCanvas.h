#pragma once

// A canvas that keeps what the screens draw, so a test can read the texts, their fonts,
// colours and places as a player would see them.

#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "runtime/Stage.h"

namespace velmora::testing {

struct DrawnText {
    std::string font;
    Color color;
    double x = 0;
    double y = 0;
    std::string text;
};

class RecordingCanvas : public Canvas {
  public:
    void drawSprite(const std::string&, double, double, double, double) override {}
    void setFont(const std::string& font) override { font_ = font; }
    void setColor(Color color) override { color_ = color; }
    void drawText(double x, double y, const std::string& text) override {
        texts.push_back({font_, color_, x, y, text});
    }
    void fillRect(double, double, double, double, Color) override {}
    Size textSize(const std::string&, const std::string& text) override {
        return {static_cast<int>(text.size()) * 10, 30};
    }

    std::vector<DrawnText> texts;

  private:
    std::string font_;
    Color color_;
};

inline bool isBlack(Color c) {
    return c.r == 0 && c.g == 0 && c.b == 0;
}

// The texts of one drawn frame of the stage.
inline std::vector<DrawnText> drawnTexts(const Stage& stage) {
    RecordingCanvas canvas;
    stage.draw(canvas);
    return canvas.texts;
}

}  // namespace velmora::testing
