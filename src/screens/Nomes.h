#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/NameText.h"

namespace velmora {

// A typed name as the game keeps it (keptNome): made safe to store, stripped of what the
// fonts cannot draw, cut to kMaxNome characters. What is left empty or blank counts as no
// answer and gives the fallback.
std::string nomeDigitado(std::string_view answer, const std::string& fallback);

}  // namespace velmora
