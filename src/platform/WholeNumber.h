#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace velmora {

// A whole number written in decimal and nothing else, as the game writes its numbers into
// its files and texts: from_chars, not stoll, so no locale, no exceptions, no leading blank,
// and "12abc", "" or a number too large for T are refused instead of half read.
template <class T>
std::optional<T> wholeNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

}  // namespace velmora
