/*
 * Decodes UTF-16 bytes unit by unit and appends each character to a UTF-8 string; the byte order
 * mark settles the byte order once and is itself left out.
 */
#include "platform/files/Utf16Text.h"

#include "platform/Utf8.h"

namespace velmora {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHigh(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLow(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::optional<std::string> utf8FromUtf16(std::string_view bytes) {
    if (bytes.size() < 2) return std::nullopt;
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    const bool little = b0 == 0xFF && b1 == 0xFE;
    if (!little && !(b0 == 0xFE && b1 == 0xFF)) return std::nullopt;
    const auto unitAt = [&](std::size_t at) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return little ? (second << 8 | first) : (first << 8 | second);
    };
    std::string out;
    // Only a first guess: ASCII needs half of bytes.size(), three-byte characters one and a half
    // times it, and the string then grows.
    out.reserve(bytes.size() * 3 / 4);
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        char32_t c = unitAt(at);
        at += 2;
        // A pair becomes one character: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A high
        // unit without its low one consumes only itself, so the next unit is still read.
        if (isHigh(c) && at + 1 < bytes.size() && isLow(unitAt(at))) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unitAt(at) - 0xDC00);
            at += 2;
        } else if (isHigh(c) || isLow(c) || c == 0) {
            c = kReplacement;
        }
        utf8::append(out, c);
    }
    if (at < bytes.size()) utf8::append(out, kReplacement);
    return out;
}

}  // namespace velmora
