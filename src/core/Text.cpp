#include "core/Text.h"

#include <array>
#include <utility>

#include "platform/Utf8.h"

namespace velmora {

namespace {

using utf8::decodeAt;
using utf8::Decoded;
using utf8::eachCharacter;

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
    return utf8::left(str, n);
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
    return utf8::sanitize(str);
}

}  // namespace text

}  // namespace velmora
