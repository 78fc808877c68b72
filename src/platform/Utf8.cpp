#include "platform/Utf8.h"

#include <algorithm>

namespace velmora::utf8 {

namespace {

// The format characters (Unicode's Cf): invisible by design. They join, break or turn the
// direction of text ("Ana" with a zero-width space after it looks exactly like "Ana"), so a
// kept text holds none of them.
struct Run {
    char32_t first, last;
};
constexpr std::array<Run, 21> kFormat{{
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

// Characters a kept text must not hold: they are invisible, break lines, or turn the
// direction of the text around on screen.
bool isHidden(char32_t c) {
    if (isControl(c)) return true;
    return std::any_of(kFormat.begin(), kFormat.end(),
                       [c](const Run& r) { return c >= r.first && c <= r.last; });
}

}  // namespace

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string left(std::string_view str, std::size_t n) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < n && end < str.size(); ++i) end += decodeAt(str, end).size;
    return std::string(str.substr(0, end));
}

std::string sanitize(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    eachCharacter(str, [&](std::string_view ch, const Decoded& d) {
        if (!d.valid) {
            out += "\uFFFD";
        } else if (!isHidden(d.code)) {
            out += ch;
        }
    });
    return out;
}

}  // namespace velmora::utf8
