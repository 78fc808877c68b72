#include "screens/Nomes.h"

namespace velmora {

std::string nomeDigitado(std::string_view answer, const std::string& fallback) {
    // Kept first, so an answer of nothing but what the game removes or cannot draw is no
    // answer; the cut comes after the test for emptiness and never splits a character.
    const std::string kept = keptNome(answer);
    // A name of blanks shows as no name at all on the wheel, the board and the scoreboard.
    return onlyBlanks(kept) ? fallback : kept;
}

}  // namespace velmora
