#include "platform/web/PageStorage.h"

#include <emscripten.h>

#include <utility>

namespace velmora {

namespace {

EM_JS(int, pageStorageAvailable, (), {
    var store = Module['velmoraStore'];
    return store && store.usable ? 1 : 0;
});

EM_JS(void, pageFlushSoon, (), { Module['velmoraFlushSoon'](); });
EM_JS(void, pageHold, (void* owner), { Module['velmoraHold'](owner); });
// A hold still under way must not call into a storage that is gone.
EM_JS(void, pageForget, (void* owner), { Module['velmoraForget'](owner); });

}  // namespace

PageStorage::~PageStorage() {
    if (holding_) pageForget(this);
}

bool PageStorage::available() const {
    return !refusing_ && pageStorageAvailable() != 0;
}

void PageStorage::flushSoon() {
    // A held save is copied by its hold.
    if (!holding_) pageFlushSoon();
}

void PageStorage::hold(std::function<void()> work, std::function<void()> done) {
    work_ = std::move(work);
    done_ = std::move(done);
    holding_ = true;
    pageHold(this);
}

void PageStorage::runHeld(bool refusing) {
    refusing_ = refusing;
    if (work_) work_();
    refusing_ = false;
}

void PageStorage::endHold() {
    holding_ = false;
    work_ = nullptr;
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done();
}

}  // namespace velmora

// Called by the page's script (page/pre.js) during a hold.
extern "C" {
EMSCRIPTEN_KEEPALIVE void velmora_storage_run(velmora::PageStorage* storage, int refusing) {
    storage->runHeld(refusing != 0);
}
EMSCRIPTEN_KEEPALIVE void velmora_storage_done(velmora::PageStorage* storage) {
    storage->endHold();
}
}
