#pragma once

#include "platform/web/BrowserStorage.h"

namespace velmora {

// The page's data folder, kept in IndexedDB by the page's script (page/pre.js): the folder
// was filled from it before the program started, and is copied back after each save.
class PageStorage : public BrowserStorage {
  public:
    bool available() const override;
    void flushSoon() override;
};

}  // namespace velmora
