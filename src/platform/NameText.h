#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// The longest name the game keeps, in characters.
inline constexpr std::size_t kMaxNome = 15;

// Whether the game's fonts draw c where a name shows it: the letters, marks and signs of
// Latin, Greek and Cyrillic that the page's cut of the two DejaVu faces holds (the window
// reads the whole faces, which hold all of them), less what draws nothing: controls,
// format characters and the line and paragraph separators.
bool drawnInName(char32_t c);

// A name as the game keeps it, wherever it comes from: typed by a player or read from one
// of the data files. Made safe to store (invalid UTF-8 becomes U+FFFD; control characters
// and the invisible format characters are removed), stripped of what the fonts cannot draw
// (an emoji would show as a box), then cut to kMaxNome characters, never inside a
// character. What a file holds thus reaches the screen, the dump and the next save exactly
// as a typed name would, and the page's field and the window's field hold the same.
std::string keptNome(std::string_view name);

// Whether a kept name holds nothing but blanks (or nothing at all): such a name shows as
// no name and counts as none.
bool onlyBlanks(std::string_view name);

}  // namespace velmora
