#pragma once

#include <string>

#include "core/Context.h"
#include "runtime/Object.h"

namespace velmora {

// An object of the game: a runtime object that knows its context.
class GameObject : public Object {
  public:
    GameObject(Context& context, std::string name, double px = 0, double py = 0)
        : Object(std::move(name), px, py), ctx(context) {}

    // Sets the look and takes the sprite's size as the hit box.
    void setSprite(const std::string& name);

  protected:
    GameState& g() { return ctx.state; }
    Services& services() { return ctx.services; }
    Stage& stage() { return ctx.stage; }
    void setTimer(const std::string& timer, int frames) {
        ctx.stage.setTimer(*this, timer, frames);
    }

    Context& ctx;
};

// Creates an object on the stage of the context and hands it back.
template <class T, class... Args>
T& spawn(Context& ctx, Args&&... args) {
    return ctx.stage.add(std::make_unique<T>(ctx, std::forward<Args>(args)...));
}

}  // namespace velmora
