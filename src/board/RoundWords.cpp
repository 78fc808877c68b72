/*
 * Maps a board row to its stored word and its answer, with the round's band deciding which rows
 * exist whatever the lists hold.
 */
#include "board/RoundWords.h"

#include "core/Rounds.h"
#include "core/Text.h"

namespace velmora {

int rowsOfRound(const GameState& g) {
    return wordsInRound(g.gRodada);
}

const std::string* wordOfRow(const GameState& g, int row) {
    if (row < 1 || row > rowsOfRound(g)) return nullptr;
    // Words are not stored side by side: row 2 reads index 3, while its answer sits at index 1.
    const auto index = static_cast<std::size_t>(listaIndexOfRow(row));
    return index < g.gLista.size() ? &g.gLista[index] : nullptr;
}

std::string* answerOfRow(GameState& g, int row) {
    if (row < 1 || row > rowsOfRound(g)) return nullptr;
    const auto index = static_cast<std::size_t>(row - 1);
    return index < g.gListaResposta.size() ? &g.gListaResposta[index] : nullptr;
}

// MACA with cell 1 becomes M*CA; a cell past the end changes nothing.
void revealCell(std::string& answer, std::size_t cell) {
    const auto cells = text::characters(answer);
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i)
        out += i == cell ? std::string(1, '*') : cells[i];
    answer = std::move(out);
}

}  // namespace velmora
