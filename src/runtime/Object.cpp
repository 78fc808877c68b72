/*
 * Gives a placed object its default drawing and its hit test, both taken from the current x and y,
 * so the box moves with it.
 */
#include "runtime/Object.h"

#include <utility>

namespace velmora {

Object::Object(std::string name, double px, double py) : x(px), y(py), name_(std::move(name)) {}

void Object::onDraw(Canvas& canvas) {
    if (!sprite.empty()) canvas.drawSprite(sprite, x, y, alpha, angle);
}

void Object::setBox(double left, double top, double width, double height) {
    boxLeft_ = left;
    boxTop_ = top;
    boxWidth_ = width;
    boxHeight_ = height;
}

bool Object::contains(double px, double py) const {
    if (boxWidth_ <= 0 || boxHeight_ <= 0) return false;
    const double left = x + boxLeft_;
    const double top = y + boxTop_;
    // Right and bottom edges lie outside: left 5 and width 10 take 5 up to just under 15.
    return px >= left && px < left + boxWidth_ && py >= top && py < top + boxHeight_;
}

}  // namespace velmora
