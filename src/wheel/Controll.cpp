#include "wheel/Controll.h"

#include "core/ScreenNames.h"
#include "wheel/Hud.h"
#include "wheel/Roda.h"
#include "wheel/WheelLayout.h"
#include "wheel/WheelPieces.h"
#include "wordbank/KeptGame.h"
#include "wordbank/RoundDraw.h"

namespace velmora {

namespace L = wheel_layout;

namespace {
constexpr int kAdvertDelay = 75;
}  // namespace

Controll::Controll(Context& c) : GameObject(c, "Controll") {}

void Controll::onEntry() {
    GameState& s = g();
    roda_ = dynamic_cast<Roda*>(stage().find("Roda"));
    if (roda_) {
        roda_->onResult = [this](int value) { outcome(value); };
        roda_->restAt(s.gAnguloRoda);
    }

    services().device.keepAwake();
    services().audio.stopAll();
    s.gRespondeTudo = false;
    s.gLiberaToque = true;
    removeUsedTokens();
    if (s.gJogadores == 2) {
        // Five rounds played: the game is over. The change comes at the end of the frame,
        // so the rest of the entry still runs, unseen.
        if (s.gRodada == 5) stage().gotoScreen(screen::gameOver);
        spawn<BoxJogador2>(ctx, L::kColumnX, L::kBlock2Y);
        placeArrow();
        stage().removeAll("Rodinha");
    }
    s.gContaLetra = 0;
    s.gValorLetra = 0;
    drag_start = 0;
    drag_end = 0;
    const bool ending = s.gJogadores == 2 && s.gRodada == 5;
    const bool firstTurn = s.gSortea && s.gRodada == 0;
    const bool boardSolved = s.gSortea && s.gRodada > 0 && !ending;
    if (s.gSortea) newRound();
    syncErrorMarks();
    if (!ending) greet(firstTurn, boardSolved);
    // Last: the entry's steps are all in what is kept, and a failure told holds the frame.
    keepGame(ctx);
}

void Controll::greet(bool firstTurn, bool boardSolved) {
    GameState& s = g();
    Shown& shown = ctx.shown;
    // A new game shows its points as they are; later entries count up from what the
    // screen showed last, so a board's winnings are seen arriving.
    if (firstTurn) {
        shown.pontos1.snap(s.gPontos1);
        shown.pontos2.snap(s.gPontos2);
        shown.jogadorAtivo = 0;
    }
    shown.pontos1.know(s.gPontos1);
    shown.pontos2.know(s.gPontos2);
    if (!roda_) return;
    if (boardSolved) roda_->celebrate();
    if (s.gJogadores == 2 && shown.jogadorAtivo != s.gJogadorAtivo) {
        roda_->showTurn(s.gJogadorAtivo == 1 ? s.gNome1 : s.gNome2);
        shown.jogadorAtivo = s.gJogadorAtivo;
    }
}

void Controll::removeUsedTokens() {
    // The saves last for the whole game, so a token that a save took in an earlier visit
    // stays gone: the screen shows as many tokens as saves are left. The first token is
    // the one a save takes first.
    const int used = 2 - g().gRodaDenovo;
    for (Object* o : stage().all("Rodinha")) {
        const auto* token = dynamic_cast<Rodinha*>(o);
        if (!token || token->order() <= used) stage().remove(*o);
    }
}

void Controll::newRound() {
    requestInterstitial("anuncio", kAdvertDelay);
    stage().removeAll("Erro");
    g().resetRound();
    drawRound(g(), services().random, services().settings);
}

void Controll::onStep() {
    tellKeepFailure(ctx);
    readSwipe();
    syncErrorMarks();
    ctx.shown.pontos1.step(g().gPontos1);
    ctx.shown.pontos2.step(g().gPontos2);
}

void Controll::readSwipe() {
    const PointerFrame& p = stage().pointer();
    if (p.down) drag_start = p.x;
    if (!p.up || !roda_ || roda_->spin().spinning) return;
    // The whole screen is the swipe area, but a release that the stop button takes is
    // the player's answer to it, not a throw.
    for (Object* button : stage().all("BtnParar")) {
        if (button->contains(p.x, p.y)) return;
    }
    drag_end = p.x;
    WheelSpin& spin = roda_->spin();
    spin.rotateForce =
        thrownForce(forceOfSwipe(drag_start - drag_end, services().random), spin.throwFactor);
}

void Controll::syncErrorMarks() {
    const int wanted = g().gJogadores == 2 ? 0 : hud::errorMarks(g().lives);
    if (static_cast<int>(stage().all("Erro").size()) == wanted) return;
    stage().removeAll("Erro");
    for (int i = 0; i < wanted; ++i) {
        spawn<Erro>(ctx, L::kErroX + i * L::kErroStep, L::kBlock2Y + L::kErroDy);
    }
}

void Controll::placeArrow() {
    auto* arrow = dynamic_cast<Arrow*>(stage().find("Arrow"));
    if (!arrow) arrow = &spawn<Arrow>(ctx, 0.0, 0.0);
    arrow->standBeside(g().gJogadorAtivo);
}

void Controll::onDraw(Canvas& canvas) {
    canvas.drawSprite("spr_box_jogador2", L::kColumnX, L::kBlock1Y);
    if (g().gJogadores != 2) canvas.drawSprite("spr_box_jogador2", L::kColumnX, L::kBlock2Y);
    hud::drawWheelHud(canvas, g(), ctx.shown, labelWidth_);
}

void Controll::fields(Fields& out) const {
    out.emplace_back("drag_start", drag_start);
    out.emplace_back("drag_end", drag_end);
}

}  // namespace velmora
