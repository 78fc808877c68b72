// Any bytes through the text helpers. Names typed by players and entries of a hand-edited
// settings file reach them as they are, so broken UTF-8 must be as safe as clean text.
//
// What must hold: lengths count characters and the characters put together give the text
// back; folding and upper case change characters one for one; a cut never splits a
// character; a sanitized text is clean UTF-8 with no control characters and stays as it is
// when sanitized again; pieces cut at a separator join back to the text.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "core/GameState.h"
#include "core/Text.h"

using namespace velmora;
using velmora::fuzz::require;
using velmora::fuzz::shown;

namespace {

// One character of a text, read independently of the helpers under test: a well-formed
// sequence is one character, every other byte is one on its own (and has no code point).
struct Char {
    std::string bytes;
    bool valid = true;
    std::uint32_t code = 0;
};

std::vector<Char> referenceChars(std::string_view s) {
    std::vector<Char> out;
    std::size_t at = 0;
    while (at < s.size()) {
        const auto lead = static_cast<unsigned char>(s[at]);
        std::size_t size = 1;
        std::uint32_t code = lead;
        bool valid = lead < 0x80;
        if (lead >= 0xC2 && lead <= 0xF4) {
            size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            code = lead & (0x7Fu >> size);
            bool ok = at + size <= s.size();
            for (std::size_t i = 1; ok && i < size; ++i) {
                const auto next = static_cast<unsigned char>(s[at + i]);
                ok = (next & 0xC0u) == 0x80u;
                code = (code << 6) | (next & 0x3Fu);
            }
            const std::uint32_t least = size == 2 ? 0x80 : size == 3 ? 0x800 : 0x10000;
            valid = ok && code >= least && !(code >= 0xD800 && code <= 0xDFFF) && code <= 0x10FFFF;
            if (!valid) size = 1;
        }
        out.push_back({std::string(s.substr(at, size)), valid, code});
        at += size;
    }
    return out;
}

std::vector<std::string> referenceCharacters(std::string_view s) {
    std::vector<std::string> out;
    for (auto& ch : referenceChars(s)) out.push_back(std::move(ch.bytes));
    return out;
}

bool wellFormed(std::string_view s) {
    for (const auto& ch : referenceChars(s)) {
        if (!ch.valid) return false;
    }
    return true;
}

// C0 and C1 controls, DEL and the controls that turn the direction of a text around.
// Unicode's format characters (general category Cf), written out from the standard's table:
// invisible, so a kept text holds none of them.
bool isFormatCharacter(std::uint32_t c) {
    static constexpr std::uint32_t kCf[][2] = {
        {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
        {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
        {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
        {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
        {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
        {0xE0020, 0xE007F},
    };
    for (const auto& run : kCf) {
        if (c >= run[0] && c <= run[1]) return true;
    }
    return false;
}

bool holdsControl(std::string_view s) {
    for (const auto& ch : referenceChars(s)) {
        if (!ch.valid) continue;
        const std::uint32_t c = ch.code;
        if (c <= 0x1F || (c >= 0x7F && c <= 0x9F) || isFormatCharacter(c)) return true;
    }
    return false;
}

std::string join(const std::vector<std::string>& pieces, std::string_view glue) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out += glue;
        out += pieces[i];
    }
    return out;
}

struct Fold {
    std::string_view from, to;
};
constexpr std::array<Fold, 12> kFolds{{{"Á", "A"},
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
                                       {"Ç", "C"}}};

std::string_view folded(std::string_view ch) {
    for (const auto& f : kFolds) {
        if (ch == f.from) return f.to;
    }
    return ch;
}

void checkCharacters(const std::string& s) {
    const auto reference = referenceCharacters(s);
    const auto chars = text::characters(s);
    require(chars == reference, "characters are the text's UTF-8 sequences", shown(s));
    require(text::length(s) == reference.size(), "length counts characters", shown(s));
    std::string whole;
    for (const auto& ch : chars) whole += ch;
    require(whole == s, "the characters give the text back");
}

void checkFolding(const std::string& s) {
    const auto before = referenceCharacters(s);
    const std::string plain = retiraAcentos(s);
    const auto after = referenceCharacters(plain);
    require(after.size() == before.size(), "folding keeps the length", shown(s));
    for (std::size_t i = 0; i < before.size(); ++i) {
        require(after[i] == folded(before[i]), "folding changes only the twelve capitals",
                shown(before[i]) + " became " + shown(after[i]));
    }
    require(retiraAcentos(plain) == plain, "a folded text folds to itself");

    const std::string capitals = text::upper(s);
    require(text::length(capitals) == before.size(), "upper case keeps the length", shown(s));
    require(text::length(retiraAcentos(capitals)) == before.size(),
            "folding the upper case keeps the length");
}

void checkCut(const std::string& s, std::size_t n) {
    const std::string cut = text::left(s, n);
    const auto chars = referenceCharacters(s);
    const std::size_t want = std::min(n, chars.size());
    std::string prefix;
    for (std::size_t i = 0; i < want; ++i) prefix += chars[i];
    require(cut == prefix, "a cut keeps the first characters whole", shown(s));
}

void checkSanitize(const std::string& s) {
    const std::string clean = text::sanitize(s);
    require(wellFormed(clean), "a sanitized text is well-formed UTF-8", shown(clean));
    require(!holdsControl(clean), "a sanitized text holds no control", shown(clean));
    require(text::sanitize(clean) == clean, "sanitizing twice changes nothing", shown(clean));
    require(text::length(clean) <= text::length(s), "sanitizing never adds characters");
    if (wellFormed(s) && !holdsControl(s)) {
        require(clean == s, "a clean text is kept as typed", shown(s));
    }
}

void checkSplit(const std::string& s, const std::string& token) {
    const TextList pieces = Split(s, token, false);
    if (s.empty()) {
        require(pieces.empty(), "an empty text has no pieces");
    } else if (!token.empty()) {
        // A separator at the very end gives no empty last piece, so it is the one thing
        // the pieces cannot tell.
        const std::string back = join(pieces, token);
        require(back == s || back + token == s, "the pieces join back to the text",
                shown(s) + " / " + shown(token));
    }

    GameState state;
    Split(s, token, false, state);
    require(state.gLista.size() == 1, "append mode appends one piece");
    require(state.gLista[0] == (pieces.empty() ? std::string() : pieces[0]),
            "append mode appends the first piece of list mode");

    const TextList kept = Split(s, token, true);
    for (const auto& piece : kept) {
        require(!piece.empty() || token.empty(), "ignore drops every empty leading piece");
    }
    std::vector<std::string> nonEmpty;
    for (const auto& piece : pieces) {
        if (!piece.empty()) nonEmpty.push_back(piece);
    }
    require(kept == nonEmpty, "ignore keeps exactly the pieces that are not empty");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string whole(reinterpret_cast<const char*>(data), size);
    checkCharacters(whole);
    checkFolding(whole);
    checkSanitize(whole);

    FuzzedDataProvider provider(data, size);
    const std::size_t n = provider.ConsumeIntegralInRange<std::size_t>(0, 40);
    const std::string token =
        provider.ConsumeBool() ? std::string("|") : provider.ConsumeRandomLengthString(4);
    const std::string rest = provider.ConsumeRemainingBytesAsString();
    checkCut(rest, n);
    checkSplit(rest, token);
    return 0;
}
