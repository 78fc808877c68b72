#include "wheel/WheelScreen.h"

#include "core/BtnParar.h"
#include "wheel/Controll.h"
#include "wheel/Roda.h"
#include "wheel/WheelLayout.h"
#include "wheel/WheelPieces.h"

namespace velmora {

namespace L = wheel_layout;

void buildJogo(Context& ctx) {
    // The controller first: it reads the swipe before the wheel moves in the same frame.
    spawn<Controll>(ctx);
    spawn<Roda>(ctx, L::kWheelX, L::kWheelY);
    spawn<Rodinha>(ctx, L::kToken1X, L::kTokenY, 1);
    spawn<Rodinha>(ctx, L::kToken2X, L::kTokenY, 2);
    spawn<BtnParar>(ctx, L::kPararX, L::kPararY);
}

}  // namespace velmora
