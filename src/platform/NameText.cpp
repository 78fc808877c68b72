#include "platform/NameText.h"

#include <algorithm>
#include <array>

#include "platform/Utf8.h"

namespace velmora {

namespace {

struct Run {
    char32_t first, last;
};

// What both faces hold of the ranges the page's fonts are cut to (cmake/FontRanges.cmake),
// without controls, format characters, U+2028/U+2029 and the combining grapheme joiner,
// which draw nothing. A test holds this table against the fonts.
constexpr std::array<Run, 29> kDrawn{{
    {0x0020, 0x007E}, {0x00A0, 0x00AC}, {0x00AE, 0x024F}, {0x0300, 0x034E}, {0x0351, 0x0353},
    {0x0357, 0x0358}, {0x035A, 0x035A}, {0x035C, 0x0362}, {0x0370, 0x0377}, {0x037A, 0x037F},
    {0x0384, 0x038A}, {0x038C, 0x038C}, {0x038E, 0x03A1}, {0x03A3, 0x04FF}, {0x1E00, 0x1EFB},
    {0x2000, 0x200A}, {0x2010, 0x2027}, {0x202F, 0x205F}, {0x20A0, 0x20B5}, {0x20B8, 0x20BA},
    {0x20BD, 0x20BD}, {0x2100, 0x2109}, {0x210B, 0x2149}, {0x214B, 0x214B}, {0x214E, 0x214E},
    {0x2150, 0x215F}, {0x2190, 0x21FF}, {0x25A0, 0x25FF}, {0xFFFD, 0xFFFD},
}};

// The blanks among the drawn characters: they show as space and nothing else.
bool isBlank(char32_t c) {
    return c == 0x20 || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F;
}

}  // namespace

bool drawnInName(char32_t c) {
    const auto after =
        std::upper_bound(kDrawn.begin(), kDrawn.end(), c,
                         [](char32_t value, const Run& run) { return value < run.first; });
    return after != kDrawn.begin() && c <= std::prev(after)->last;
}

std::string keptNome(std::string_view name) {
    const std::string safe = utf8::sanitize(name);
    std::string drawn;
    drawn.reserve(safe.size());
    utf8::eachCharacter(safe, [&](std::string_view ch, const utf8::Decoded& d) {
        if (drawnInName(d.code)) drawn += ch;
    });
    return utf8::left(drawn, kMaxNome);
}

bool onlyBlanks(std::string_view name) {
    bool blank = true;
    utf8::eachCharacter(name, [&](std::string_view, const utf8::Decoded& d) {
        blank = blank && d.valid && isBlank(d.code);
    });
    return blank;
}

}  // namespace velmora
