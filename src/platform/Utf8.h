#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::utf8 {

// One character read from a UTF-8 text. A byte that does not start a well-formed
// character (overlong, surrogate, beyond U+10FFFF, cut short) is a character of its own,
// so that broken input still moves forward one byte at a time.
struct Decoded {
    char32_t code = 0;
    std::size_t size = 1;
    bool valid = false;
};

// The character that starts at byte at of str; at must be below str.size(). Inline: every
// text helper of the game walks its texts through it.
inline Decoded decodeAt(std::string_view str, std::size_t at) {
    const auto lead = static_cast<unsigned char>(str[at]);
    if (lead < 0x80) return {lead, 1, true};
    // C0, C1 and F5 to FF never lead a character; the rest say how many bytes follow.
    const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4) return {};
    constexpr std::array<char32_t, 5> kLeast{0, 0, 0x80, 0x800, 0x10000};
    char32_t code = lead & (0x7Fu >> size);
    if (str.size() - at < size) return {};
    for (std::size_t i = 1; i < size; ++i) {
        const auto next = static_cast<unsigned char>(str[at + i]);
        if ((next & 0xC0u) != 0x80u) return {};
        code = (code << 6) | (next & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < kLeast[size] || surrogate || code > 0x10FFFF) return {};
    return {code, size, true};
}

// Calls visit(character, decoded) for every character of str, in order.
template <typename Visit>
void eachCharacter(std::string_view str, Visit&& visit) {
    for (std::size_t at = 0; at < str.size();) {
        const Decoded d = decodeAt(str, at);
        visit(str.substr(at, d.size), d);
        at += d.size;
    }
}

// C0 and C1 controls and DEL: characters that a terminal or a line of a file takes as orders.
constexpr bool isControl(char32_t c) {
    return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
}

// c written as UTF-8 at the end of out (c a scalar value: no surrogate, at most U+10FFFF).
void append(std::string& out, char32_t c);

// The first n characters, never cutting inside a character.
std::string left(std::string_view str, std::size_t n);

// Text made safe to keep: invalid UTF-8 becomes U+FFFD; control characters (C0, C1, line
// breaks) and the format characters (zero-width spaces and joiners, the soft hyphen, the
// byte order mark, the bidirectional controls) are removed.
std::string sanitize(std::string_view str);

}  // namespace velmora::utf8
