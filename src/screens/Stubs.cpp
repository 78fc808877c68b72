// Placeholder screens until their own files land.
#include "board/BoardScreen.h"
#include "core/GameObject.h"
#include "screens/Screens.h"
#include "wheel/WheelScreen.h"

namespace velmora {

void buildMenu(Context& ctx) {
    ctx.services.device.keepAwake();
    ctx.state.resetGame();
}
void buildJogadores(Context&) {}
void buildGameOver(Context&) {}
void buildPlacarLocal(Context&) {}
void buildJogo(Context&) {}
void buildResponder(Context&) {}

}  // namespace velmora
