/*
 * Gives the wheel screen's small pieces their sprites and places the arrow. Controll looks up
 * tokens, error marks and the arrow by the names passed to GameObject here, so the two must match.
 */
#include "wheel/WheelPieces.h"

#include "wheel/Hud.h"
#include "wheel/WheelLayout.h"

namespace velmora {

namespace L = wheel_layout;

Rodinha::Rodinha(Context& c, double px, double py, int order)
    : GameObject(c, "Rodinha", px, py), order_(order) {
    setSprite("spr_rodinha");
}

BoxJogador2::BoxJogador2(Context& c, double px, double py) : GameObject(c, "BoxJogador2", px, py) {
    setSprite("spr_box_jogador2");
}

void BoxJogador2::onDraw(Canvas& canvas) {
    // The panel goes down first so that the text lies over it.
    GameObject::onDraw(canvas);
    hud::drawPlayer(canvas, x, y, g().gNome2, ctx.shown.pontos2);
}

Arrow::Arrow(Context& c, double px, double py) : GameObject(c, "Arrow", px, py) {
    setSprite("spr_arrow");
}

// Any player but 2 gets player 1's block: y is 38 there, 160 for player 2.
void Arrow::standBeside(int player) {
    x = L::kArrowX;
    y = (player == 2 ? L::kBlock2Y : L::kBlock1Y) + L::kArrowDy;
}

Erro::Erro(Context& c, double px, double py) : GameObject(c, "Erro", px, py) {
    setSprite("spr_erro");
}

}  // namespace velmora
