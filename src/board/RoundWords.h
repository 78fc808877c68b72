#pragma once

#include <cstddef>
#include <string>

#include "core/GameState.h"

namespace velmora {

// The round's words by board row, as the board, the letter check and the answer-all
// mode all read them. A row the round does not have gives null, never a crash.

// The rows of this round's band: 3, 2 or 1.
int rowsOfRound(const GameState& g);
// Word k as stored (capitals, accents kept) for row k, or null.
const std::string* wordOfRow(const GameState& g, int row);
// Row k's answer: the folded word with "*" in every revealed cell, or null.
std::string* answerOfRow(GameState& g, int row);

// The cell (from 0) of an answer turned into "*"; the rest kept character for character.
void revealCell(std::string& answer, std::size_t cell);

}  // namespace velmora
