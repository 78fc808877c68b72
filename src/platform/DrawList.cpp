/*
 * Records a frame's drawing calls as plain values in one list, which can be compared with another
 * frame's or played onto a canvas. clear() begins a frame, the drawing calls append to it, and
 * replay() walks it in order, so a font or colour set earlier still governs the texts after it.
 * Measuring a text is not recorded: it goes straight to the canvas given at construction, since
 * the caller needs the answer at once.
 */
#include "platform/DrawList.h"

namespace velmora {

namespace {

bool sameColor(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

bool DrawList::Call::operator==(const Call& other) const {
    // Fields that a kind does not use hold fixed values, so they cannot make two calls of that
    // kind differ. Numbers are compared exactly: the smallest movement counts as a change.
    return kind == other.kind && name == other.name && x == other.x && y == other.y &&
           a == other.a && b == other.b && c == other.c && sameColor(color, other.color);
}

void DrawList::clear(Color background) {
    background_ = background;
    calls_.clear();
}

void DrawList::drawSprite(const std::string& sprite, double x, double y, double alpha,
                          double angle) {
    calls_.push_back({Kind::Sprite, sprite, x, y, alpha, angle, {}, 0});
}

void DrawList::setFont(const std::string& font) {
    calls_.push_back({Kind::Font, font, 0, 0, 0, 0, {}, 0});
}

void DrawList::setColor(Color color) {
    calls_.push_back({Kind::Colour, {}, 0, 0, 0, 0, color, 0});
}

void DrawList::drawText(double x, double y, const std::string& text) {
    calls_.push_back({Kind::Text, text, x, y, 0, 0, {}, 0});
}

void DrawList::fillRect(double x, double y, double w, double h, Color color) {
    calls_.push_back({Kind::Rect, {}, x, y, w, h, color, 0});
}

void DrawList::drawSpriteScaled(const std::string& sprite, double x, double y, double sx, double sy,
                                double alpha) {
    // Alpha 0.8, sx 0.5 and sy 1 are kept as a 0.8, b 0.5 and c 1; replay() must hand them back as
    // b, c, a.
    calls_.push_back({Kind::ScaledSprite, sprite, x, y, alpha, sx, {}, sy});
}

void DrawList::drawTextScaled(double x, double y, const std::string& text, double sx, double sy,
                              double alpha) {
    calls_.push_back({Kind::ScaledText, text, x, y, alpha, sx, {}, sy});
}

Size DrawList::textSize(const std::string& font, const std::string& text) {
    return measure_->textSize(font, text);
}

// The background is not among the calls, so the caller has to take it from background().
void DrawList::replay(Canvas& canvas) const {
    for (const Call& c : calls_) {
        switch (c.kind) {
            case Kind::Sprite:
                canvas.drawSprite(c.name, c.x, c.y, c.a, c.b);
                break;
            case Kind::Font:
                canvas.setFont(c.name);
                break;
            case Kind::Colour:
                canvas.setColor(c.color);
                break;
            case Kind::Text:
                canvas.drawText(c.x, c.y, c.name);
                break;
            case Kind::Rect:
                canvas.fillRect(c.x, c.y, c.a, c.b, c.color);
                break;
            case Kind::ScaledSprite:
                canvas.drawSpriteScaled(c.name, c.x, c.y, c.b, c.c, c.a);
                break;
            case Kind::ScaledText:
                canvas.drawTextScaled(c.x, c.y, c.name, c.b, c.c, c.a);
                break;
        }
    }
}

bool DrawList::operator==(const DrawList& other) const {
    return sameColor(background_, other.background_) && calls_ == other.calls_;
}

}  // namespace velmora
