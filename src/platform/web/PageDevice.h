#pragma once

#include "platform/Services.h"

namespace velmora {

// The device under a page: the screen kept awake through the browser's wake lock, the
// network as the browser sees it. The web is not iOS, even on an iPhone: it is its own
// platform, whose adverts and analytics are absent as on the desktop.
class PageDevice : public Device {
  public:
    void keepAwake() override;
    bool networkConnected() override;
    bool isIOS() override { return false; }
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }

  private:
    bool quit_ = false;
};

}  // namespace velmora
