#pragma once

#include <functional>

#include "platform/web/BrowserStorage.h"

namespace velmora {

// The page's data folder, kept in IndexedDB by the page's script (page/pre.js): the folder
// is filled from it before the program starts, and what changed is copied back.
//
// A save the game waits for (a score, a name) is held: under a lock that every page of the
// game on this browser shares, the page first reads what the others saved, then the save
// runs, then its files are copied to IndexedDB, and only then is the save done. A copy the
// browser refuses (no quota left, the site's data gone) puts the folder back as it was and
// makes the save again against a storage that refuses it, so the game learns of the failure
// as it learns of a full disk, in its own words.
class PageStorage : public BrowserStorage {
  public:
    PageStorage() = default;
    ~PageStorage() override;
    PageStorage(const PageStorage&) = delete;
    PageStorage& operator=(const PageStorage&) = delete;

    bool available() const override;
    void flushSoon() override;

    // Runs work within the hold described above; done is called once what it wrote is kept
    // or told lost. One at a time.
    void hold(std::function<void()> work, std::function<void()> done);

    // The page's side of a hold.
    void runHeld(bool refusing);
    void endHold();

  private:
    std::function<void()> work_;
    std::function<void()> done_;
    bool holding_ = false;
    bool refusing_ = false;
};

}  // namespace velmora
