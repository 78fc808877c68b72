/*
 * Runs the mode in which the board's hidden cells are answered one at a time. startAnswerAll shows
 * a message whose callback queues those cells in gListaRespostaPosicoes and greens the first;
 * confereLetra then hands each letter to answerAllCheck, which tests it against the front of the
 * queue. A right letter is shown, paid and taken off the queue, while a wrong one ends the visit
 * through the round-end timer. The green tile and the queue's front must name the same cell.
 */
#include "board/AnswerAll.h"

#include "board/Quadro.h"
#include "board/RoundEnd.h"
#include "board/RoundWords.h"
#include "core/Sounds.h"
#include "core/Text.h"
#include "platform/WholeNumber.h"

namespace velmora {

namespace {

struct Cell {
    int row = 0;
    int column0 = 0;  // counted from 0, as the green tile takes it
};

std::string cellEntry(const Cell& cell) {
    return std::to_string(cell.row) + "|" + std::to_string(cell.column0);
}

// Reverses cellEntry: "2|4" gives row 2, fifth column. A negative column is refused because
// answerAllCheck casts it to an unsigned index; the row's range is not tested here.
std::optional<Cell> parseCell(const std::string& entry) {
    const TextList pieces = Split(entry, "|", false);
    if (pieces.size() != 2) return std::nullopt;
    const auto row = wholeNumber<int>(pieces[0]);
    const auto column0 = wholeNumber<int>(pieces[1]);
    if (!row || !column0 || *column0 < 0) return std::nullopt;
    return Cell{*row, *column0};
}

void greenTileOn(Context& ctx, const Cell& cell) {
    pintar_quadro(ctx, cell.row, cell.column0, "verde");
}

void wrongLetter(Context& ctx, const RoundEndTimer& roundEnd) {
    GameState& g = ctx.state;
    const bool twoPlayers = g.gJogadores > 1;
    if (twoPlayers) {
        // Zeroed before the turn passes, so the loss falls on the player who answered and not on
        // the next one.
        g.pontosAtivo() = 0;
        g.passaAVez();
    }
    // Keeps its own copy of the timer handle, because the dialog may call it after wrongLetter has
    // returned. BoardShow reads lives below 0 as a lost game's reveal.
    const auto rest = [&ctx, twoPlayers, roundEnd] {
        if (!twoPlayers) ctx.state.lives = -1;
        roundEnd.start(kRoundEndAfterMiss);
    };
    if (g.gSom) {
        ctx.services.audio.play(sound::kErro, 20, false);
        rest();
    } else {
        ctx.services.dialogs.message(
            twoPlayers ? "Você errou !" : "Infelizmente você errou. Fim de jogo!", rest);
    }
}

// The cells still hidden, in reading order, the first one green.
void listHiddenCells(Context& ctx, const RoundEndTimer& roundEnd) {
    GameState& g = ctx.state;
    for (int row = 1; row <= rowsOfRound(g); ++row) {
        const std::string* answer = answerOfRow(g, row);
        if (!answer) continue;
        const auto cells = text::characters(*answer);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i] == "*") continue;
            const Cell cell{row, static_cast<int>(i)};
            // Tested before the push, so only the first hidden cell found turns green. An answer
            // of "A**A" in row 1 queues "1|1" and "1|2".
            if (g.gListaRespostaPosicoes.empty()) greenTileOn(ctx, cell);
            g.gListaRespostaPosicoes.push_back(cellEntry(cell));
        }
    }
    // Nothing left to answer is an attempt already complete: end the visit rather than
    // leave the keyboard waiting for a cell that does not exist.
    if (g.gListaRespostaPosicoes.empty() && !roundEnd.pending()) {
        roundEnd.start(kRoundEndAfterBoardAnswered);
    }
}

}  // namespace

BtnResponder::BtnResponder(Context& c, double px, double py, RoundEndTimer roundEnd)
    : GameObject(c, "BtnResponder", px, py), roundEnd_(std::move(roundEnd)) {
    setSprite("spr_btn_responder");
}

void BtnResponder::onRelease() {
    // The button is removed from the message's callback, so it must still exist by then: the
    // lambda holds this.
    startAnswerAll(ctx, roundEnd_, [this] { stage().remove(*this); });
}

bool answerOfferDue(const GameState& g) {
    // With no letters at all, the comparison below would be 0 >= 0 and make the offer.
    if (g.gTotalLetras <= 0) return false;
    // Whole numbers keep 62 % exact: 31 of 50 is enough, 17 of 29 is not.
    return static_cast<long long>(g.gListaLetrasDraw.size()) * 100 >= 62LL * g.gTotalLetras;
}

void answerOffer(Context& ctx) {
    GameState& g = ctx.state;
    if (!g.gMostraMsgResponder) return;
    g.gMostraMsgResponder = false;
    const std::string first =
        "A partir de agora você já pode responder. Caso saiba todas as palavras clique no "
        "botão responder.";
    const std::string second = g.gJogadores > 1 ? "Atenção! Se responder errado você perde tudo."
                                                : "Atenção! Se você responder errado o jogo acaba.";
    ctx.services.dialogs.message(first + "\n" + second);
}

void startAnswerAll(Context& ctx, const RoundEndTimer& roundEnd, std::function<void()> then) {
    GameState& g = ctx.state;
    // Entries left from an earlier attempt would be asked again, and with the queue not empty
    // listHiddenCells would green no tile.
    g.gListaRespostaPosicoes.clear();
    g.gRespondeTudo = true;
    ctx.services.dialogs.message(
        "As letras restantes de cada palavra ficarão verdes e você terá que adivinhar a letra "
        "destacada uma de cada vez.",
        [&ctx, roundEnd, then = std::move(then)] {
            listHiddenCells(ctx, roundEnd);
            if (then) then();
        });
}

void answerAllCheck(Context& ctx, const std::string& letra, const RoundEndTimer& roundEnd) {
    GameState& g = ctx.state;
    // Every visit that reaches this mode has hidden cells, so the queue holds one; should
    // it ever not, the letter is refused and the keyboard stays live.
    std::optional<Cell> cell;
    if (!g.gListaRespostaPosicoes.empty()) cell = parseCell(g.gListaRespostaPosicoes.front());
    const std::string* word = cell ? wordOfRow(g, cell->row) : nullptr;
    std::string* answer = cell ? answerOfRow(g, cell->row) : nullptr;
    const auto own = word ? text::characters(text::upper(*word)) : std::vector<std::string>{};
    const auto k = cell ? static_cast<std::size_t>(cell->column0) : 0;
    if (!word || !answer || k >= own.size()) {
        // confereLetra lowered this flag before calling, so a path that goes on with the visit has
        // to raise it again.
        g.gLiberaToque = true;
        return;
    }

    // The typed letter is compared with the word without accents, while own keeps them for the
    // board: A answers a cell holding Ã, and Ã is shown. Only own's length was checked against k,
    // so folding must keep the number of characters.
    const auto folded = text::characters(retiraAcentos(text::upper(*word)));
    if (letra != folded[k]) {
        wrongLetter(ctx, roundEnd);
        return;
    }

    mostrarLetra(g, cell->row, cell->column0 + 1, own[k]);
    ctx.services.audio.play(sound::kCerto, 20, false);
    g.pontosAtivo() += g.gValorLetra;
    g.gListaRespostaPosicoes.erase(g.gListaRespostaPosicoes.begin());
    // The cells are asked left to right, so this cell is the row's first hidden copy.
    revealCell(*answer, k);
    ++g.gContaLetra;

    // gLiberaToque stays false on this path, so confereLetra takes no further key while the round
    // end is awaited.
    if (g.gListaRespostaPosicoes.empty()) {
        roundEnd.start(kRoundEndAfterBoardAnswered);
        return;
    }
    if (auto next = parseCell(g.gListaRespostaPosicoes.front())) greenTileOn(ctx, *next);
    g.gLiberaToque = true;
}

}  // namespace velmora
