#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"

namespace velmora {

// Texts are UTF-8; every length and position here counts characters, not bytes.

// Cuts str at every token. List mode returns the pieces; a token at the very end gives
// no empty last piece, and with ignore set an empty piece at the start of the rest is dropped.
TextList Split(std::string_view str, std::string_view token, bool ignore);
// Append mode: only the piece before the first token goes to gLista.
void Split(std::string_view str, std::string_view token, bool ignore, GameState& state);

// Folds the accented capitals of Portuguese to plain capitals, one character for one.
std::string retiraAcentos(std::string_view str);

namespace text {

// Characters of a UTF-8 text; an invalid byte counts as one character.
std::size_t length(std::string_view str);
// The characters of str, each as its own UTF-8 text.
std::vector<std::string> characters(std::string_view str);
// The first n characters, never cutting inside a character.
std::string left(std::string_view str, std::size_t n);
// Upper case of the letters a to z and of the accented small letters of Portuguese.
std::string upper(std::string_view str);
// What a player typed, made safe to keep: invalid UTF-8 becomes U+FFFD; control
// characters (C0, C1, line breaks) and the bidirectional controls are removed.
std::string sanitize(std::string_view str);

}  // namespace text

}  // namespace velmora
