// Placeholders until the menu and result screens land: delete this file when they do.
#include "core/GameObject.h"
#include "screens/Screens.h"

namespace velmora {

void buildMenu(Context& ctx) {
    ctx.services.device.keepAwake();
    ctx.state.resetGame();
}
void buildJogadores(Context&) {}
void buildGameOver(Context&) {}
void buildPlacarLocal(Context&) {}

}  // namespace velmora
