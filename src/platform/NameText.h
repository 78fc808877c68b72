#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// The longest name the game keeps, in characters.
inline constexpr std::size_t kMaxNome = 15;

// A name as the game keeps it, wherever it comes from: typed by a player or read from one
// of the data files. Made safe to store (invalid UTF-8 becomes U+FFFD; control characters
// and the bidirectional controls are removed), then cut to kMaxNome characters, never inside
// a character. What a file holds thus reaches the screen, the dump and the next save exactly
// as a typed name would.
std::string keptNome(std::string_view name);

}  // namespace velmora
