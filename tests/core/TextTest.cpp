#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Text.h"

using namespace std::string_view_literals;

namespace velmora {
namespace {

const std::string kBad = "\uFFFD";

std::string bad(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += kBad;
    return out;
}

struct SplitCase {
    std::string_view str;
    std::string_view token;
    bool ignore;
    TextList pieces;
};

TEST(SplitList, CutsAtEveryToken) {
    const std::vector<SplitCase> cases = {
        {"a||b", "|", false, {"a", "", "b"}},
        {"a||b", "|", true, {"a", "b"}},
        {"|a", "|", false, {"", "a"}},
        {"|a", "|", true, {"a"}},
        {"a|", "|", false, {"a"}},
        {"||", "|", false, {"", ""}},
        {"||", "|", true, {}},
        {"", "|", false, {}},
        {"", "|", true, {}},
        {"abc", "|", false, {"abc"}},
        {"um, dois, três", ", ", false, {"um", "dois", "três"}},
        {"água;pão;café", ";", false, {"água", "pão", "café"}},
        {"maçã", "ç", false, {"ma", "ã"}},
        // A token must stand on whole characters: a lone lead byte is not the front of "€".
        {"a€b", "\xE2", false, {"a€b"}},
        {"a€b", "\xE2\x82\xAC", false, {"a", "b"}},
        // Cutting at nothing would never move on, so an empty token leaves the text whole.
        {"abc", "", false, {"abc"}},
        {"abc", "", true, {"abc"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Split(c.str, c.token, c.ignore), c.pieces)
            << "str=\"" << c.str << "\" token=\"" << c.token << "\" ignore=" << c.ignore;
    }
}

TEST(SplitAppend, AddsOnlyThePieceBeforeTheFirstToken) {
    const std::vector<SplitCase> cases = {
        {"a|b|c", "|", false, {"antes", "a"}}, {"abc", "|", false, {"antes", "abc"}},
        {"", "|", false, {"antes", ""}},       {"", "|", true, {"antes", ""}},
        {"|a", "|", false, {"antes", ""}},     {"|a", "|", true, {"antes"}},
        {"a|", "|", true, {"antes", "a"}},     {"pão de queijo", " de ", false, {"antes", "pão"}},
        {"abc", "", true, {"antes", "abc"}},
    };
    for (const auto& c : cases) {
        GameState state;
        state.gLista = {"antes"};
        Split(c.str, c.token, c.ignore, state);
        EXPECT_EQ(state.gLista, c.pieces)
            << "str=\"" << c.str << "\" token=\"" << c.token << "\" ignore=" << c.ignore;
    }
}

TEST(RetiraAcentos, FoldsOnlyTheTwelveCapitals) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"ÁÀÃÂÉÊÍÓÔÕÚÇ", "AAAAEEIOOOUC"},
        {"CAMINHÃO DE AÇÚCAR", "CAMINHAO DE ACUCAR"},
        {"çáéãõ", "çáéãõ"},
        {"ÈÌÒÙÄËÏÖÜÑ", "ÈÌÒÙÄËÏÖÜÑ"},
        {"", ""},
        {"Á\xFFÚ", "A\xFFU"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(retiraAcentos(in), out) << in;
        EXPECT_EQ(text::length(retiraAcentos(in)), text::length(in)) << in;
    }
}

TEST(TextLength, CountsCharactersAndEachInvalidByte) {
    const std::vector<std::pair<std::string_view, std::size_t>> cases = {
        {"", 0},       {"abc", 3},  {"ação", 4},     {"\xE2\x82\xAC", 1}, {"\xF0\x9F\x98\x80", 1},
        {"a\xFFz", 3}, {"\xC3", 1}, {"\xE2\x82", 2}, {"\xC3\xA7\xC3", 2}, {"\xC0\xAF", 2},
    };
    for (const auto& [str, n] : cases) EXPECT_EQ(text::length(str), n) << str;
}

TEST(TextCharacters, KeepsEveryCharacterWhole) {
    using Chars = std::vector<std::string>;
    EXPECT_EQ(text::characters("pão"), (Chars{"p", "ã", "o"}));
    EXPECT_EQ(text::characters("€\xF0\x9F\x98\x80!"), (Chars{"€", "\xF0\x9F\x98\x80", "!"}));
    EXPECT_EQ(text::characters("a\xFF\xC3"), (Chars{"a", "\xFF", "\xC3"}));
    EXPECT_EQ(text::characters(""), Chars{});
}

TEST(TextLeft, NeverCutsInsideACharacter) {
    const std::vector<std::tuple<std::string_view, std::size_t, std::string_view>> cases = {
        {"ação", 0, ""},      {"ação", 2, "aç"}, {"ação", 3, "açã"}, {"ação", 4, "ação"},
        {"ação", 99, "ação"}, {"€x", 1, "€"},    {"😀z", 1, "😀"},     {"\xFFé", 1, "\xFF"},
    };
    for (const auto& [str, n, out] : cases) EXPECT_EQ(text::left(str, n), out) << str << " " << n;
}

TEST(TextUpper, RaisesPlainAndPortugueseSmallLetters) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"áàâãéêíóôõúçü", "ÁÀÂÃÉÊÍÓÔÕÚÇÜ"},
        {"coração de pinguim", "CORAÇÃO DE PINGUIM"},
        {"JÁ É", "JÁ É"},
        {"ñèìòäöß 123 !?", "ñèìòäöß 123 !?"},
        {"a\xFFz", "A\xFFZ"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(text::upper(in), out) << in;
}

TEST(TextSanitize, ReplacesEveryInvalidByte) {
    const std::vector<std::pair<std::string_view, std::string>> cases = {
        {"a\xFFz", "a" + kBad + "z"},
        {"A\xC3", "A" + kBad},             // cut short at the end
        {"\xE2\x82x", bad(2) + "x"},       // cut short before a plain letter
        {"\xC0\xAF", bad(2)},              // overlong "/"
        {"\xE0\x9F\xBF", bad(3)},          // overlong three-byte form
        {"\xF0\x8F\xBF\xBF", bad(4)},      // overlong four-byte form
        {"\xED\xA0\x80", bad(3)},          // surrogate
        {"\xF4\x90\x80\x80", bad(4)},      // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", bad(5)},  // five-byte form
        {"\x85", kBad},                    // a raw C1 byte is broken UTF-8, not a control
        {"\xE0\xA0\x80\xF4\x8F\xBF\xBF", "\xE0\xA0\x80\xF4\x8F\xBF\xBF"},  // edges still valid
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(text::sanitize(in), out) << in;
        EXPECT_EQ(text::length(text::sanitize(in)), text::length(in)) << in;
    }
}

TEST(TextSanitize, RemovesControlsAndKeepsTheRest) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"a\0b"sv, "ab"},
        {"a\tb\r\nc\x01\x1F\x7Fz", "abcz"},
        {"x\xC2\x80\xC2\x85\xC2\x9Fy", "xy"},
        {"\u061C\u200E\u200F\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069ok", "ok"},
        // The invisible format characters: zero-width space, joiners, word joiner, soft
        // hyphen, byte order mark, Arabic number sign, tags.
        {"A\u200Bn\u200C\u200Da\u2060\u00AD\uFEFF\u0600\u206F\U000E0041\U000E007F!", "Ana!"},
        // Just outside the removed ranges.
        {" \xC2\xA0~\u00AC\u00AE\u200A\u2010\u2029\u202F\u2065\u061B\u061D\uFFFD\U000E0080",
         " \xC2\xA0~\u00AC\u00AE\u200A\u2010\u2029\u202F\u2065\u061B\u061D\uFFFD\U000E0080"},
        {"   ", "   "},
        {"Zoë, ação! \xF0\x9F\x98\x80", "Zoë, ação! \xF0\x9F\x98\x80"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(text::sanitize(in), out) << in;
}

}  // namespace
}  // namespace velmora
