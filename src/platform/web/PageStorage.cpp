#include "platform/web/PageStorage.h"

#include <emscripten.h>

namespace velmora {

namespace {

EM_JS(int, pageStorageAvailable, (), {
    var store = Module['velmoraStore'];
    return store && store.available ? 1 : 0;
});

// After the frame: the save that asked is then whole, and a second save in the same frame
// rides on the same copy.
EM_JS(void, pageFlushSoon, (), {
    if (Module['velmoraFlushPending']) return;
    Module['velmoraFlushPending'] = true;
    setTimeout(
        function() {
            Module['velmoraFlushPending'] = false;
            Module['velmoraFlush']();
        },
        0);
});

}  // namespace

bool PageStorage::available() const {
    return pageStorageAvailable() != 0;
}

void PageStorage::flushSoon() {
    pageFlushSoon();
}

}  // namespace velmora
