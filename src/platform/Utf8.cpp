#include "platform/Utf8.h"

namespace velmora::utf8 {

namespace {

// Characters a kept text must not hold: they are invisible, break lines, or turn the
// direction of the text around on screen.
bool isHidden(char32_t c) {
    if (isControl(c)) return true;
    if (c == 0x061C || c == 0x200E || c == 0x200F) return true;
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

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
