#pragma once

#include "platform/files/AtomicFile.h"

namespace velmora {

// The browser's persistent storage under the page's data folder. The folder itself is in
// memory: a save completes there, whole, and the browser is then asked to keep what changed.
class BrowserStorage {
  public:
    virtual ~BrowserStorage() = default;
    // False where the browser keeps nothing for the page (private browsing, storage switched
    // off, a store that could not be read at the start), and while a save the browser
    // refused is made again to be told as failed.
    virtual bool available() const = 0;
    // Asks for the data folder to be written out once the current frame has ended.
    virtual void flushSoon() = 0;
};

// The system calls of a data file's save, as the page makes them. While the browser keeps
// nothing, a save fails as on a full disk: the old file stays, and the game says that the
// save could not be kept. A save that is complete in memory is handed to the browser.
WriteSeam keptWrites(BrowserStorage& storage);

}  // namespace velmora
