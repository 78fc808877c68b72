/*
 * Opens a yes-or-no question on release; only a yes changes the screen, and a no does nothing
 * here.
 */
#include "core/BtnParar.h"

#include "core/ScreenNames.h"

namespace velmora {

BtnParar::BtnParar(Context& c, double px, double py) : GameObject(c, "BtnParar", px, py) {
    setSprite("spr_btn_parar");
}

void BtnParar::onRelease() {
    services().dialogs.question("Quer mesmo parar?", [this](bool yes) {
        if (yes) stage().gotoScreen(screen::gameOver);
    });
}

}  // namespace velmora
