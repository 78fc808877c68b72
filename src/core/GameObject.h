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
    // An interstitial advert in two calls: asked to load now, and shown when the screen's
    // timer runs out, whether or not it has loaded. Leaving the screen first drops the timer,
    // and the advert is not shown.
    void requestInterstitial(const std::string& timer, int frames) {
        services().adverts.loadInterstitial();
        setTimer(timer, frames);
    }
    // From onTimer: shows the advert when the timer that fired is the advert's.
    bool interstitialDue(const std::string& fired, const std::string& timer) {
        if (fired != timer) return false;
        services().adverts.showInterstitial();
        return true;
    }

    Context& ctx;
};

// Creates an object on the stage of the context and hands it back.
template <class T, class... Args>
T& spawn(Context& ctx, Args&&... args) {
    return ctx.stage.add(std::make_unique<T>(ctx, std::forward<Args>(args)...));
}

}  // namespace velmora
