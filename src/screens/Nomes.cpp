#include "screens/Nomes.h"

namespace velmora {

std::string nomeDigitado(std::string_view answer, const std::string& fallback) {
    // Cleaned first, so an answer of nothing but control characters is no answer; the cut
    // comes after the test for emptiness and never splits a character.
    const std::string kept = keptNome(answer);
    return kept.empty() ? fallback : kept;
}

}  // namespace velmora
