#pragma once

#include <string>

#include "platform/Canvas.h"
#include "platform/Fields.h"

namespace velmora {

// A placed object of a screen. Its handlers are called by the Stage that owns it;
// an object never outlives its screen.
class Object {
  public:
    explicit Object(std::string name, double x = 0, double y = 0);
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }

    // Entry: when the screen is built, or at once for an object created later.
    virtual void onEntry() {}
    virtual void onStep() {}
    virtual void onDraw(Canvas& canvas);
    virtual void onTimer(const std::string& /*timer*/) {}
    // The pointer was released over the object.
    virtual void onRelease() {}
    virtual void fields(Fields& /*out*/) const {}

    // The hit box, relative to (x, y); empty boxes take no releases.
    void setBox(double left, double top, double width, double height);
    bool contains(double px, double py) const;
    double centreX() const { return x + boxLeft_ + boxWidth_ / 2; }
    double centreY() const { return y + boxTop_ + boxHeight_ / 2; }

    double x = 0;
    double y = 0;
    std::string sprite;
    double alpha = 1.0;
    double angle = 0.0;
    bool visible = true;
    // Drawn in rising order of layer, creation order within a layer, so something made
    // late (a highlight) can still lie under something made early (the text over it).
    // Input, steps and timers keep creation order.
    int layer = 0;

  private:
    friend class Stage;
    std::string name_;
    double boxLeft_ = 0, boxTop_ = 0, boxWidth_ = 0, boxHeight_ = 0;
    long long serial_ = 0;
    long long bornFrame_ = 0;
    bool removed_ = false;
    bool entered_ = false;
};

}  // namespace velmora
