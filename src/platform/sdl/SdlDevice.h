#pragma once

#include "platform/Services.h"

namespace velmora {

// The device under the window: the screen saver, the network and the end of the program.
class SdlDevice : public Device {
  public:
    void keepAwake() override;
    bool networkConnected() override;
    bool isIOS() override;
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }

  private:
    bool quit_ = false;
};

// True when an interface other than the loopback is up, running and has an address.
bool anyNetworkInterfaceUp();

}  // namespace velmora
