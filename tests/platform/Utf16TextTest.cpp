// What a UTF-16 file reads as: its text in UTF-8, with what is not text as U+FFFD.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/Utf16Text.h"

namespace velmora {
namespace {

using namespace std::string_literals;

TEST(Utf16Text, ReadsEitherByteOrderAndMarksWhatIsNotText) {
    const std::string bad = "\xEF\xBF\xBD";
    const struct {
        const char* label;
        // Bytes with a NUL inside need the s suffix, or the string would end at the first NUL. The
        // mark stands in a literal of its own before an A, since a hex escape takes in every hex
        // digit that follows it.
        std::string bytes;
        // No value means the bytes were not taken as UTF-16, for want of its mark; the mark alone
        // is a valid, empty text. The pair D83D DE00 is 0x10000 + (0x3D << 10) + 0x200, which is
        // U+1F600, four bytes in UTF-8.
        std::optional<std::string> text;
    } cases[] = {
        {"no mark", "[Nomes]", std::nullopt},
        {"a UTF-8 mark", "\xEF\xBB\xBF[N]", std::nullopt},
        {"one byte", "\xFF", std::nullopt},
        {"only the mark", "\xFF\xFE", ""},
        {"little endian",
         "\xFF\xFE"
         "A\0\xE9\0"s,
         "A\xC3\xA9"},
        {"big endian",
         "\xFE\xFF"
         "\0A\0\xE9"s,
         "A\xC3\xA9"},
        {"a character of three bytes", "\xFF\xFE\xAC\x20"s, "\xE2\x82\xAC"},
        {"a surrogate pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},
        {"a pair, big endian", "\xFE\xFF\xD8\x3D\xDE\x00"s, "\xF0\x9F\x98\x80"},
        {"a lone high surrogate",
         "\xFF\xFE\x3D\xD8"
         "A\0"s,
         bad + "A"},
        {"a high surrogate at the end",
         "\xFF\xFE"
         "A\0\x3D\xD8"s,
         "A" + bad},
        {"a lone low surrogate",
         "\xFF\xFE\x00\xDE"
         "A\0"s,
         bad + "A"},
        {"a NUL",
         "\xFF\xFE"
         "A\0\0\0B\0"s,
         "A" + bad + "B"},
        {"an odd last byte",
         "\xFF\xFE"
         "A\0B"s,
         "A" + bad},
        {"a line break kept",
         "\xFF\xFE"
         "1\0\r\0\n\0"s,
         "1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(utf8FromUtf16(c.bytes), c.text);
    }
}

}  // namespace
}  // namespace velmora
