#include "screens/Nomes.h"

#include "core/Text.h"

namespace velmora {

std::string nomeDigitado(std::string_view answer, const std::string& fallback) {
    // Cleaned first, so an answer of nothing but control characters is no answer; the cut
    // comes after the test for emptiness and never splits a character.
    const std::string clean = text::sanitize(answer);
    if (clean.empty()) return fallback;
    return text::left(clean, kMaxNome);
}

}  // namespace velmora
