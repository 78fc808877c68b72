// A name holds what the game's fonts draw and nothing else: the rule is held against the
// fonts themselves and the ranges the page cuts them to, and against names a player types.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/NameText.h"
#include "platform/Utf8.h"
#include "screens/Nomes.h"

namespace velmora {
namespace {

struct Range {
    char32_t first, last;
};

// "U+0020-007E,U+00A0-024F,...,U+FFFD" as the page's font cut is given.
std::vector<Range> cutRanges() {
    std::vector<Range> out;
    std::stringstream list(VELMORA_FONT_RANGES);
    for (std::string item; std::getline(list, item, ',');) {
        unsigned first = 0, last = 0;
        const int read = std::sscanf(item.c_str(), "U+%x-%x", &first, &last);
        out.push_back({first, read == 2 ? last : first});
    }
    return out;
}

bool inCut(const std::vector<Range>& cut, char32_t c) {
    for (const Range& r : cut) {
        if (c >= r.first && c <= r.last) return true;
    }
    return false;
}

std::string utf8Of(char32_t c) {
    std::string out;
    velmora::utf8::append(out, c);
    return out;
}

// Characters that a font maps to a glyph which shows nothing on its own.
bool drawsNothing(char32_t c) {
    return utf8::sanitize(utf8Of(c)).empty() || c == 0x2028 || c == 0x2029 || c == 0x034F;
}

TEST(NameGlyphs, ANameHoldsExactlyWhatBothCutFacesDraw) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* regular = TTF_OpenFont(VELMORA_FONT_DIR "/DejaVuSans.ttf", 20);
    TTF_Font* bold = TTF_OpenFont(VELMORA_FONT_DIR "/DejaVuSans-Bold.ttf", 20);
    ASSERT_NE(regular, nullptr) << TTF_GetError();
    ASSERT_NE(bold, nullptr) << TTF_GetError();
    const std::vector<Range> cut = cutRanges();
    ASSERT_FALSE(cut.empty());
    int drawn = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const bool faces = TTF_GlyphIsProvided32(regular, c) && TTF_GlyphIsProvided32(bold, c);
        const bool expected = inCut(cut, c) && faces && !drawsNothing(c);
        ASSERT_EQ(drawnInName(c), expected) << std::hex << "U+" << static_cast<unsigned>(c);
        drawn += expected;
    }
    // Latin, Greek and Cyrillic with their accents take well over a thousand characters.
    EXPECT_GT(drawn, 1000);
    TTF_CloseFont(bold);
    TTF_CloseFont(regular);
    TTF_Quit();
}

TEST(NameGlyphs, WhatTheFontsCannotDrawIsLeftOutBeforeTheCut) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Zé \xF0\x9F\x98\x80", "Zé "},             // an emoji
        {"\xE7\x8E\x8B\xE8\x8A\xB3 Li", " Li"},     // Chinese
        {"\xEA\xB9\x80 Kim", " Kim"},               // Hangul
        {"שלום Ana", " Ana"},                       // Hebrew
        {"Σοφία Παπαδοπούλου", "Σοφία Παπαδοπού"},  // Greek, cut to 15
        {"Анастасия Ёлкина", "Анастасия Ёлкин"},    // Cyrillic, cut to 15
        {"Nguyễn Thị Ánh", "Nguyễn Thị Ánh"},       // Vietnamese, Latin Extended
        {"Jose\xCC\x81", "Jose\xCC\x81"},           // a combining accent
        {"A\xE2\x80\x8B"
         "n\xE2\x80\x8D"
         "a\xC2\xAD",
         "Ana"},  // zero-width, joiner, soft hyphen
        {"\xEF\xBB\xBF"
         "Bia\xE2\x81\xA0",
         "Bia"},  // byte order mark, word joiner
        {"Ana\xE2\x80\xA8"
         "Bia",
         "AnaBia"},                                  // a line separator
        {"Ana\xCD\x8F", "Ana"},                      // a grapheme joiner
        {"R\xE2\x82\xAC 5 \xE2\x86\x92", "R€ 5 →"},  // signs the game shows
        {"Ana\xFF", "Ana\xEF\xBF\xBD"},              // a broken byte shows as U+FFFD
        {std::string(12, 'a') + "\xF0\x9F\x98\x80\xF0\x9F\x98\x80xyzw",
         std::string(12, 'a') + "xyz"},                        // emoji take no place
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9", ""},  // a family: emoji and joiners
    };
    for (const auto& [typed, kept] : cases) {
        EXPECT_EQ(keptNome(typed), kept) << typed;
        EXPECT_EQ(keptNome(kept), kept) << "a kept name is kept as it is: " << kept;
    }
}

TEST(NameGlyphs, ANameOfBlanksCountsAsNone) {
    struct Case {
        std::string typed;
        std::string kept;
    };
    const std::vector<Case> cases = {
        {"", "Jogador 1"},
        {" ", "Jogador 1"},
        {"      ", "Jogador 1"},
        {"\xC2\xA0\xE2\x80\x83\xE2\x80\xAF\xE2\x81\x9F",
         "Jogador 1"},                              // no-break, em, narrow, math
        {" \xF0\x9F\x98\x80 ", "Jogador 1"},        // blanks round an emoji
        {"\xE2\x80\x8B\xE2\x80\x8B", "Jogador 1"},  // zero-width spaces
        {"\t\n", "Jogador 1"},
        {" Ana ", " Ana "},
        {" .", " ."},
        {"\xCC\x81", "\xCC\x81"},  // an accent alone is drawn
    };
    for (const Case& c : cases) EXPECT_EQ(nomeDigitado(c.typed, "Jogador 1"), c.kept) << c.typed;
}

}  // namespace
}  // namespace velmora
