/*
 * Runs one visit to the board. Entry rebuilds the tiles and used keys from the shared game state
 * and sets the timers that are due; each frame then steps and draws. Keys and the answer button
 * receive a RoundEndTimer that starts a timer on this controller. When it fires, roundEndCheck
 * settles the visit, and a lost game alone needs a second timer before game over.
 */
#include "board/Responder.h"

#include "board/AnswerAll.h"
#include "board/BoardScreen.h"
#include "board/Quadro.h"
#include "board/RoundEnd.h"
#include "board/RoundWords.h"
#include "board/Tecla.h"
#include "core/BtnParar.h"
#include "core/ScreenNames.h"
#include "core/Text.h"
#include "wordbank/KeptGame.h"

namespace velmora {

namespace {

constexpr int kInterstitialDelay = 90;
constexpr int kAnswerOfferDelay = 5;

// Below the board, right of the middle; the hint line keeps the bottom left.
constexpr double kBtnResponderX = 700;
constexpr double kBtnResponderY = 562;
constexpr double kBtnPararX = 1095;
constexpr double kBtnPararY = 640;
constexpr double kHintX = 24;
constexpr double kHintY = 668;

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kLabelGrey{51, 51, 51, 255};
// A light strip under the hint line, so black text reads on the board's blue.
constexpr Color kHintStrip{240, 236, 222, 255};
constexpr Color kRail{149, 106, 14, 255};
constexpr Color kRailShade{20, 30, 50, 160};

}  // namespace

Responder::Responder(Context& c) : GameObject(c, "Responder") {
    layer = quadro::kLayerText;
}

void Responder::onEntry() {
    GameState& st = g();
    services().device.keepAwake();
    // True in rounds 0, 4, 8 and so on, at each entry: a round visited three times asks three
    // times.
    if (st.gRodada % 4 == 0) {
        requestInterstitial(kTimerInterstitial, kInterstitialDelay);
    }
    // Holds this visit's letters only: roundEndCheck adds it to the round's total, so a leftover
    // count would be added twice.
    st.gContaLetra = 0;
    for (int row = 1; row <= rowsOfRound(st); ++row) {
        if (const std::string* word = wordOfRow(st, row)) {
            pintar_quadro(ctx, row, static_cast<int>(text::length(*word)), "branco");
        }
    }
    // Keys are spawned with the unused sprite, so the used look is restored from the state, once
    // placeKeys has run. A letter with no key is skipped.
    for (const auto& letter : st.gListaLetrasUsadas) {
        if (Tecla* key = findTecla(stage(), letter)) key->markUsed();
    }
    if (answerOfferDue(st)) {
        spawn<BtnResponder>(ctx, kBtnResponderX, kBtnResponderY, roundEndTimer());
        setTimer(kTimerAnswerOffer, kAnswerOfferDelay);
    }
    show_.enter();
    // A game left on the board goes on from the wheel of this turn, the spin's stop and
    // what it did kept.
    keepGame(ctx);
}

void Responder::onStep() {
    tellKeepFailure(ctx);
    show_.step();
}

void Responder::onTimer(const std::string& timer) {
    if (interstitialDue(timer, kTimerInterstitial)) return;
    if (timer == kTimerAnswerOffer) {
        answerOffer(ctx);
    } else if (timer == kTimerRoundEnd) {
        // Done needs nothing more here: roundEndCheck has changed the screen or opened the message
        // that will.
        if (roundEndCheck(ctx) == RoundEndOutcome::GameOverDue) {
            setTimer(kTimerGameOver, kGameOverAfterReveal);
        }
    } else if (timer == kTimerGameOver) {
        stage().gotoScreen(screen::gameOver);
    }
}

void Responder::onDraw(Canvas& canvas) {
    // The calls run in paint order, later ones covering earlier ones, so the labels stay readable
    // over the rail.
    drawLetters(canvas);
    drawHint(canvas);
    drawRail(canvas);
    drawKeyLabels(canvas);
    show_.drawValue(canvas);
}

void Responder::drawLetters(Canvas& canvas) {
    canvas.setColor(kBlack);
    for (const auto& entry : g().gListaLetrasDraw) {
        const auto parsed = quadro::parseDrawEntry(entry);
        if (!parsed) continue;
        canvas.setFont(parsed->letra == "W" ? "font_quadro2" : "font_quadro");
        canvas.drawText(parsed->x, parsed->y, parsed->letra);
    }
    show_.drawTurning(canvas);
}

void Responder::drawRail(Canvas& canvas) {
    // The rail the top row's keys hang from: the screen's edge reads as part of the board.
    canvas.fillRect(0, 0, 1280, 7, kRail);
    canvas.fillRect(0, 7, 1280, 2, kRailShade);
}

void Responder::drawHint(Canvas& canvas) {
    const std::string line = hintLine(g());
    const Size size = canvas.textSize("font_responder_info", line);
    // The measured text plus 12 pixels either side and 6 above and below: text 300 wide and 20
    // high gets a strip of 324 by 32 with its corner at 12, 662.
    canvas.fillRect(kHintX - 12, kHintY - 6, size.w + 24, size.h + 12, kHintStrip);
    canvas.setFont("font_responder_info");
    canvas.setColor(kBlack);
    canvas.drawText(kHintX, kHintY, line);
}

void Responder::drawKeyLabels(Canvas& canvas) {
    canvas.setColor(kLabelGrey);
    for (const auto& label : keyLabels()) {
        canvas.setFont(std::string(label.font));
        // A missed letter's label shakes with its key.
        const Tecla* key = findTecla(stage(), std::string(label.letra));
        const double aside = key ? key->shakeOffset() : 0;
        canvas.drawText(label.x + aside, label.y, text::upper(label.letra));
    }
}

std::string hintLine(const GameState& g) {
    // The category is the second entry of gLista, empty when the list is shorter. With Fruta, 300
    // and player 1 on 1200 points, the line ends in valendo: 300  jogador 1: 1200.
    const std::string categoria = g.gLista.size() > 1 ? g.gLista[1] : "";
    const long long pontos = g.gJogadorAtivo == 1 ? g.gPontos1 : g.gPontos2;
    return "Dica: " + categoria + "  valendo: " + std::to_string(g.gValorLetra) + "  jogador " +
           std::to_string(g.gJogadorAtivo) + ": " + std::to_string(pontos);
}

RoundEndTimer Responder::roundEndTimer() {
    // Both callbacks hold a bare pointer to this controller, so copies kept by the keys and the
    // answer button must not be called after it is gone. A timer with 0 frames left still counts
    // as pending.
    return {[this](int frames) { setTimer(kTimerRoundEnd, frames); },
            [this] { return stage().timerLeft(*this, kTimerRoundEnd) >= 0; }};
}

Responder* findResponder(const Stage& stage) {
    return dynamic_cast<Responder*>(stage.find("Responder"));
}

void buildResponder(Context& ctx) {
    // Spawned first, because the keys take their round-end timer from it.
    Responder& controller = spawn<Responder>(ctx);
    placeKeys(ctx, controller.roundEndTimer());
    spawn<BtnParar>(ctx, kBtnPararX, kBtnPararY);
}

}  // namespace velmora
