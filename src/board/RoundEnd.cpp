#include "board/RoundEnd.h"

#include "board/Quadro.h"
#include "board/RoundWords.h"
#include "core/ScreenNames.h"
#include "core/Text.h"

namespace velmora {

void revealBoard(GameState& g) {
    for (int row = 1; row <= rowsOfRound(g); ++row) {
        const std::string* answer = answerOfRow(g, row);
        if (!answer) continue;
        const auto cells = text::characters(*answer);
        const std::string* word = wordOfRow(g, row);
        const auto own = word ? text::characters(text::upper(*word)) : std::vector<std::string>{};
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i] == "*") continue;
            // The word's own character: a lost board shows MAÇÃ, not MACA.
            mostrarLetra(g, row, static_cast<int>(i) + 1, i < own.size() ? own[i] : cells[i]);
        }
    }
}

RoundEndOutcome roundEndCheck(Context& ctx) {
    GameState& g = ctx.state;
    if (g.lives >= 0) {
        g.gContaTotalLetrasAcertadas += g.gContaLetra;
        // All of the round's letters found. Compared without dividing, so a round that
        // somehow holds no letters counts as complete and a new one is drawn.
        if (g.gContaTotalLetrasAcertadas >= g.gTotalLetras) {
            ctx.services.dialogs.message("Parabéns. Você acertou!", [&ctx] {
                ++ctx.state.gRodada;
                ctx.state.gSortea = true;
                ctx.stage.gotoScreen(screen::jogo);
            });
            return RoundEndOutcome::Done;
        }
        ctx.stage.gotoScreen(screen::jogo);
        return RoundEndOutcome::Done;
    }
    g.gLiberaToque = false;
    revealBoard(g);
    return RoundEndOutcome::GameOverDue;
}

}  // namespace velmora
