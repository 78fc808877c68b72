#include "app/FrameLoop.h"

namespace velmora {

int FrameLoop::tick(double now) {
    if (session_.held()) {
        clock_.hold(now);
        return 0;
    }
    const int due = clock_.advance(now);
    int ran = 0;
    for (; ran < due; ++ran) {
        if (session_.held() || session_.ctx.services.device.quitRequested()) break;
        session_.runFrame(nextPointer());
        ++steps_;
    }
    return ran;
}

// One press or release a step, so a fast double tap is still two taps.
PointerFrame FrameLoop::nextPointer() {
    if (pointer_.empty()) return {};
    PointerFrame p = pointer_.front();
    pointer_.pop_front();
    return p;
}

}  // namespace velmora
