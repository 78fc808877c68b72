#pragma once

#include "core/GameObject.h"

namespace velmora {

// The stop button of the screens of a game in progress: after a yes it ends the game
// with the points reached so far.
class BtnParar : public GameObject {
  public:
    BtnParar(Context& c, double px, double py);
    void onRelease() override;
};

}  // namespace velmora
