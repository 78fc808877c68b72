#pragma once

// A canvas that keeps what the screens draw, so a test can read the texts with their
// fonts, colours and places, and the sprites, as a player would see them.

#include <algorithm>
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
    double scale = 1;  // set smaller (or larger) than its font
};

struct DrawnRect {
    double x = 0, y = 0, w = 0, h = 0;
    Color color;
};

struct DrawnSprite {
    std::string name;
    double x = 0;
    double y = 0;
    double angle = 0;
};

class RecordingCanvas : public Canvas {
  public:
    // Text is measured as charWidth units a byte and height units high.
    explicit RecordingCanvas(int charWidth = 10, int height = 30)
        : charWidth_(charWidth), height_(height) {}

    void drawSprite(const std::string& s, double x, double y, double, double angle) override {
        sprites.push_back({s, x, y, angle});
    }
    void setFont(const std::string& font) override { font_ = font; }
    void setColor(Color color) override { color_ = color; }
    void drawText(double x, double y, const std::string& text) override {
        texts.push_back({font_, color_, x, y, text, 1});
    }
    void drawTextScaled(double x, double y, const std::string& text, double sx, double,
                        double) override {
        texts.push_back({font_, color_, x, y, text, sx});
    }
    void fillRect(double x, double y, double w, double h, Color c) override {
        rects.push_back({x, y, w, h, c});
    }
    Size textSize(const std::string&, const std::string& text) override {
        return {static_cast<int>(text.size()) * charWidth_, height_};
    }

    // The first text drawn with exactly these characters, or null.
    const DrawnText* text(const std::string& wanted) const {
        for (const auto& t : texts) {
            if (t.text == wanted) return &t;
        }
        return nullptr;
    }
    // The first sprite drawn of that name, or null.
    const DrawnSprite* sprite(const std::string& wanted) const {
        for (const auto& s : sprites) {
            if (s.name == wanted) return &s;
        }
        return nullptr;
    }
    int count(const std::string& sprite) const {
        return static_cast<int>(
            std::count_if(sprites.begin(), sprites.end(),
                          [&](const DrawnSprite& s) { return s.name == sprite; }));
    }

    std::vector<DrawnText> texts;
    std::vector<DrawnSprite> sprites;
    std::vector<DrawnRect> rects;

  private:
    int charWidth_;
    int height_;
    std::string font_;
    Color color_;
};

inline bool same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

inline bool isBlack(Color c) {
    return same(c, {0, 0, 0, 255});
}

// The texts of one drawn frame of the stage.
inline std::vector<DrawnText> drawnTexts(const Stage& stage, int charWidth = 10, int height = 30) {
    RecordingCanvas canvas(charWidth, height);
    stage.draw(canvas);
    return canvas.texts;
}

}  // namespace velmora::testing
