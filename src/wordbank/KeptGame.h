#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Context.h"
#include "core/GameState.h"

namespace velmora {

// The game in progress as the text of its kept file, one field of GameState a line under
// its own name, in a fixed order, the lists as a count and then one line an entry, and a sum
// of all the lines before it last:
//
//   [JogoSalvo]
//   versao=1
//   gRodada=2
//   ...
//   gLista=5
//   gLista1=CADEIRA
//   ...
//   soma=<16 hex digits>
//
// A value runs to the end of its line, blanks kept (a name of three blanks stays three
// blanks).
std::string keptGameText(const GameState& state);

struct KeptGameRead {
    std::optional<GameState> game;
    std::string problem;  // what is wrong with the text, when game is empty
};

// A kept game read back, or what is wrong with the text. Nothing in it is trusted: beyond
// the sum, every field must lie in its range and the round must hang together (its words
// from the bank's rules, the answers and the letters shown matching them, the used keys
// letters), so that the game goes on from it exactly as from a turn it played itself.
KeptGameRead readKeptGame(std::string_view text);
// The same without the sum line: the fields alone.
KeptGameRead readKeptFields(std::string_view lines);
// The sum line that a text of fields ends with, its line break included.
std::string keptSumLine(std::string_view lines);

// Hands the game as it stands to the keeper, so that the next start can go on from the
// wheel of this turn; a game that is over is not kept.
void keepInProgress(const GameState& state, GameKeeper& keeper);
// The same from a handler of the game, which also tells the player when keeping has begun
// to fail; the last thing a handler does, as the telling holds the frame.
void keepGame(Context& ctx);
// Tells the player, once, that the game could not be kept, when that happened since the
// last time asked; play goes on.
void tellKeepFailure(Context& ctx);

}  // namespace velmora
