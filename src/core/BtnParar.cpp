#include "core/BtnParar.h"

#include "core/ScreenNames.h"

namespace velmora {

BtnParar::BtnParar(Context& c, double px, double py) : GameObject(c, "BtnParar", px, py) {
    setSprite("spr_btn_parar");
}

void BtnParar::onRelease() {
    if (services().dialogs.question("Quer mesmo parar?")) stage().gotoScreen(screen::gameOver);
}

}  // namespace velmora
