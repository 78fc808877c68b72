// Any bytes as the kept game's file, read as the first menu reads it.
//
// What must hold: nothing crashes; a text taken up is exactly the text the game writes for
// the game it gives (nothing in the file is read loosely, so nothing is half understood),
// and that game is one in progress that the wheel screen can go on with: its round has the
// rows of its band, an answer per word of the word's length, as many letters shown as
// found, and letters still hidden. The same bytes with a right sum are read as their fields
// alone are, so the fuzzer reaches the checks of every field past the sum.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "core/Rounds.h"
#include "core/Text.h"
#include "wordbank/KeptGame.h"

using namespace velmora;
using velmora::fuzz::require;

namespace {

void checkTakenUp(const std::string& text, const GameState& s) {
    require(keptGameText(s) == text, "a text taken up is the text the game writes for it");
    require(s.lives >= 0 && s.lives <= 3, "a game taken up is not lost");
    require(s.gJogadores == 1 || (s.gJogadores == 2 && s.gRodada < 5),
            "a two-player game taken up has rounds left");
    require(s.gJogadorAtivo == 1 || s.gJogadores == 2, "one player plays alone");
    const auto rows = static_cast<std::size_t>(wordsInRound(s.gRodada));
    require(s.gLista.size() == rows + 2, "the round has the words of its band");
    require(s.gListaResposta.size() == rows, "an answer for every word");
    int hidden = 0, found = 0;
    for (int row = 1; row <= static_cast<int>(rows); ++row) {
        const std::string& word = s.gLista[static_cast<std::size_t>(listaIndexOfRow(row))];
        const std::string& answer = s.gListaResposta[static_cast<std::size_t>(row - 1)];
        require(text::length(word) == text::length(answer), "an answer as long as its word");
        for (const auto& c : text::characters(answer)) (c == "*" ? found : hidden) += 1;
    }
    require(hidden > 0, "a round taken up has letters still hidden");
    require(found == s.gContaTotalLetrasAcertadas, "the letters found are counted");
    require(static_cast<int>(s.gListaLetrasDraw.size()) == found, "every found letter shown");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const KeptGameRead read = readKeptGame(bytes);
    require(read.game.has_value() != !read.problem.empty(), "a game or a problem, never both");
    if (read.game) checkTakenUp(bytes, *read.game);

    // The same lines with their right sum: only the fields decide.
    const std::string summed = bytes + keptSumLine(bytes);
    const KeptGameRead fields = readKeptFields(bytes);
    const KeptGameRead whole = readKeptGame(summed);
    require(fields.game.has_value() == whole.game.has_value(),
            "a right sum changes nothing but the sum's check");
    if (whole.game) {
        require(*whole.game == *fields.game, "a right sum gives the fields' game");
        checkTakenUp(summed, *whole.game);
    }
    return 0;
}
