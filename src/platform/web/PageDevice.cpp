#include "platform/web/PageDevice.h"

#include <emscripten.h>

namespace velmora {

namespace {

// The browser lets a wake lock go whenever the page is hidden: it is asked for again each
// time the page is shown.
EM_JS(void, pageKeepAwake, (), {
    if (!navigator.wakeLock || Module['velmoraAwake']) return;
    Module['velmoraAwake'] = true;
    var ask = function() {
        if (document.visibilityState != 'visible') return;
        navigator.wakeLock.request('screen').catch(function(){});
    };
    document.addEventListener('visibilitychange', ask);
    ask();
});

EM_JS(int, pageOnline, (), { return navigator.onLine ? 1 : 0; });

}  // namespace

void PageDevice::keepAwake() {
    pageKeepAwake();
}

bool PageDevice::networkConnected() {
    return pageOnline() != 0;
}

}  // namespace velmora
