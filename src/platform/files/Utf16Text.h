#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// A file that starts with a UTF-16 byte order mark (little or big endian), as some editors
// on other systems save an INI file, as the UTF-8 text it holds; nothing for any other file.
// What is not text there (a lone surrogate, a NUL, an odd last byte) reads as U+FFFD, as a
// broken byte of a UTF-8 file does, so that it damages only its own line.
std::optional<std::string> utf8FromUtf16(std::string_view bytes);

}  // namespace velmora
