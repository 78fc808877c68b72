/*
 * A timer set on entry holds back the button's game-over entrance, while a release leads to the
 * menu whether or not it has fired.
 */
#include "screens/BtnMenu.h"

#include "core/ScreenNames.h"

namespace velmora {

double nextFade(double fader) {
    // Twenty additions of 0.05 do not land on 1 in binary; snap the last one.
    const double next = fader + 0.05;
    return next > 1.0 - 1e-9 ? 1.0 : next;
}

BtnMenu::BtnMenu(Context& c, double px, double py) : GameObject(c, "BtnMenu", px, py) {
    setSprite("spr_btn_menu");
}

bool BtnMenu::onGameOver() const {
    return ctx.stage.screen() == screen::gameOver;
}

void BtnMenu::onEntry() {
    if (onGameOver()) setTimer("start", 75);
}

void BtnMenu::onTimer(const std::string& timer) {
    if (timer == "start") liberado_ = true;
}

void BtnMenu::onStep() {
    if (!onGameOver() || !liberado_) return;
    // From 1220, fifteen steps of 18 land exactly on 950.
    if (x > kRestX) x -= 18;
    // Shown before it advances, so the first step draws 0 and the 21st draws 1.
    alpha = fader_;
    fader_ = nextFade(fader_);
}

void BtnMenu::onRelease() {
    stage().gotoScreen(screen::menu);
}

void BtnMenu::fields(Fields& out) const {
    out.emplace_back("liberado", static_cast<long long>(liberado_ ? 1 : 0));
    out.emplace_back("fader", fader_);
}

}  // namespace velmora
