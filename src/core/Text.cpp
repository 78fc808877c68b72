#include "core/Text.h"

#include <array>
#include <utility>

namespace velmora {

namespace {

// One character read from a UTF-8 text. A byte that does not start a well-formed
// character (overlong, surrogate, beyond U+10FFFF, cut short) is a character of its own,
// so that broken input still moves forward one byte at a time.
struct Decoded {
    char32_t code = 0;
    std::size_t size = 1;
    bool valid = false;
};

Decoded decodeAt(std::string_view str, std::size_t at) {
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

// Whether token starts at byte at of str and also ends where a character of str ends,
// so a lone lead byte never matches the front of a whole accented letter.
bool matchesAt(std::string_view str, std::size_t at, std::string_view token) {
    if (!str.substr(at).starts_with(token)) return false;
    std::size_t end = at;
    while (end < at + token.size()) end += decodeAt(str, end).size;
    return end == at + token.size();
}

// Byte offset of the first token in str that starts on a character, or npos.
// An empty token is never found: cutting at it would never consume anything.
std::size_t findToken(std::string_view str, std::string_view token) {
    if (token.empty()) return std::string_view::npos;
    for (std::size_t at = 0; at < str.size(); at += decodeAt(str, at).size) {
        if (matchesAt(str, at, token)) return at;
    }
    return std::string_view::npos;
}

using CharPair = std::pair<std::string_view, std::string_view>;

// Rewrites every character found on the left of pairs to its right; the rest is copied.
template <std::size_t N>
std::string replaceCharacters(std::string_view str, const std::array<CharPair, N>& pairs) {
    std::string out;
    out.reserve(str.size());
    eachCharacter(str, [&](std::string_view ch, const Decoded&) {
        for (const auto& [from, to] : pairs) {
            if (ch == from) {
                out += to;
                return;
            }
        }
        out += ch;
    });
    return out;
}

// Characters a typed name must not keep: they are invisible, break lines, or turn the
// direction of the text around on screen.
bool isControl(char32_t c) {
    if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) return true;
    if (c == 0x061C || c == 0x200E || c == 0x200F) return true;
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

TextList Split(std::string_view str, std::string_view token, bool ignore) {
    TextList pieces;
    std::string_view rest = str;
    while (!rest.empty()) {
        const std::size_t at = findToken(rest, token);
        if (at == std::string_view::npos) {
            pieces.emplace_back(rest);
            break;
        }
        if (at != 0 || !ignore) pieces.emplace_back(rest.substr(0, at));
        rest.remove_prefix(at + token.size());
    }
    return pieces;
}

void Split(std::string_view str, std::string_view token, bool ignore, GameState& state) {
    const std::size_t at = findToken(str, token);
    if (at == std::string_view::npos) {
        state.gLista.emplace_back(str);
    } else if (at != 0 || !ignore) {
        state.gLista.emplace_back(str.substr(0, at));
    }
}

std::string retiraAcentos(std::string_view str) {
    static constexpr std::array<CharPair, 12> kPlain{{
        {"Á", "A"},
        {"À", "A"},
        {"Ã", "A"},
        {"Â", "A"},
        {"É", "E"},
        {"Ê", "E"},
        {"Í", "I"},
        {"Ó", "O"},
        {"Ô", "O"},
        {"Õ", "O"},
        {"Ú", "U"},
        {"Ç", "C"},
    }};
    return replaceCharacters(str, kPlain);
}

namespace text {

std::size_t length(std::string_view str) {
    std::size_t count = 0;
    eachCharacter(str, [&](std::string_view, const Decoded&) { ++count; });
    return count;
}

std::vector<std::string> characters(std::string_view str) {
    std::vector<std::string> out;
    eachCharacter(str, [&](std::string_view ch, const Decoded&) { out.emplace_back(ch); });
    return out;
}

std::string left(std::string_view str, std::size_t n) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < n && end < str.size(); ++i) end += decodeAt(str, end).size;
    return std::string(str.substr(0, end));
}

std::string upper(std::string_view str) {
    static constexpr std::array<CharPair, 13> kCapital{{
        {"á", "Á"},
        {"à", "À"},
        {"â", "Â"},
        {"ã", "Ã"},
        {"é", "É"},
        {"ê", "Ê"},
        {"í", "Í"},
        {"ó", "Ó"},
        {"ô", "Ô"},
        {"õ", "Õ"},
        {"ú", "Ú"},
        {"ç", "Ç"},
        {"ü", "Ü"},
    }};
    std::string out = replaceCharacters(str, kCapital);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string sanitize(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    eachCharacter(str, [&](std::string_view ch, const Decoded& d) {
        if (!d.valid) {
            out += "\uFFFD";
        } else if (!isControl(d.code)) {
            out += ch;
        }
    });
    return out;
}

}  // namespace text

}  // namespace velmora
