#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/NameText.h"

namespace velmora {

// A typed name as the game keeps it: made safe to store, then cut to kMaxNome characters.
// Only what is left empty counts as no answer and gives the fallback; blanks are a name.
std::string nomeDigitado(std::string_view answer, const std::string& fallback);

}  // namespace velmora
