// What the wheel's sector value does: the board for a letter value, the turn passed for 0,
// the points lost (or a spin-again save) for -100, and the pause after a loss.
#include "core/Effects.h"
#include "core/ScreenNames.h"
#include "wheel/Controll.h"
#include "wheel/Roda.h"
#include "wheel/WheelPieces.h"
#include "wordbank/KeptGame.h"

namespace velmora {

namespace {
constexpr int kLoseTurn = 0;
constexpr int kLoseAll = -100;
// The pause after a loss: the lock, one frame, then the wait before the wheel is free.
constexpr int kPauseStart = 1;
constexpr int kPauseWait = 30;
constexpr int kSaveMessageDelay = 2;
// How long a loss is said over the wheel when no pause holds it: about a second.
constexpr int kSayLossFrames = 60;
}  // namespace

void Controll::outcome(int value) {
    GameState& s = g();
    const long long pointsBefore = s.gPontos1 + s.gPontos2;
    if (value == kLoseTurn) {
        pause();
        if (s.gJogadores == 2) passTurn();
    } else if (value == kLoseAll) {
        if (s.gJogadores == 2) {
            long long& wiped = s.pontosAtivo();
            passTurn();
            wiped = 0;
            pause();
        } else if (s.gRodaDenovo > 0) {
            save();
        } else {
            s.gPontos1 = 0;
            pause();
        }
    } else {
        s.gValorLetra = value;
        stage().gotoScreen(screen::responder);
        return;
    }
    tellLoss(value, s.gPontos1 + s.gPontos2 < pointsBefore);
    // A loss stays lost: a game closed now goes on from after it, not from before the spin.
    keepGame(ctx);
}

void Controll::tellLoss(int value, bool wiped) {
    if (!roda_) return;
    // Said over the pause, or for about a second where there is none.
    const bool paused = !roda_->spin().liberado;
    const int frames = paused ? kPauseStart + kPauseWait : kSayLossFrames;
    std::string player;
    if (g().gJogadores == 2) {
        player = g().gJogadorAtivo == 1 ? g().gNome1 : g().gNome2;
        ctx.shown.jogadorAtivo = g().gJogadorAtivo;
    }
    roda_->showLoss(value, player, frames);
    if (wiped) playEffect(ctx, sound::kZerado);
}

void Controll::passTurn() {
    g().passaAVez();
    placeArrow();
}

void Controll::pause() {
    // Only with sound on: the pause lets the loss be heard, and without sound there is
    // nothing to wait for.
    if (!g().gSom || !roda_) return;
    roda_->spin().liberado = false;
    setTimer("pausa", kPauseStart);
}

void Controll::save() {
    GameState& s = g();
    s.gRodaDenovo -= 1;
    const int goes = s.gRodaDenovo == 1 ? 1 : (s.gRodaDenovo == 0 ? 2 : 0);
    for (Object* o : stage().all("Rodinha")) {
        auto* token = dynamic_cast<Rodinha*>(o);
        if (!token || token->order() != goes) continue;
        if (roda_) roda_->tokenLeaves(token->x, token->y);
        stage().remove(*token);
    }
    savesLeftToTell_ = s.gRodaDenovo;
    setTimer("aviso", kSaveMessageDelay);
}

void Controll::onTimer(const std::string& timer) {
    if (interstitialDue(timer, "anuncio")) return;
    if (timer == "pausa") {
        setTimer("libera", kPauseWait);
    } else if (timer == "libera") {
        if (roda_) roda_->spin().liberado = true;
    } else if (timer == "aviso") {
        services().dialogs.message("Você foi salvo pelo 'Roda denovo'.\nVocê tem mais " +
                                   std::to_string(savesLeftToTell_) + " para usar");
    }
}

}  // namespace velmora
