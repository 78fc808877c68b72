#include "platform/files/Utf16Text.h"

namespace velmora {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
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
    out.reserve(bytes.size() * 3 / 4);
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        char32_t c = unitAt(at);
        at += 2;
        if (isHigh(c) && at + 1 < bytes.size() && isLow(unitAt(at))) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unitAt(at) - 0xDC00);
            at += 2;
        } else if (isHigh(c) || isLow(c) || c == 0) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    if (at < bytes.size()) appendUtf8(out, kReplacement);
    return out;
}

}  // namespace velmora
