#pragma once

#include <string>
#include <string_view>

#include "platform/Fields.h"

namespace velmora::json {

// A JSON string literal of a UTF-8 text, quotes included.
std::string quote(std::string_view text);
// Shortest text that reads back as the same double; whole numbers without a fraction.
std::string number(double value);
std::string value(const FieldValue& value);

}  // namespace velmora::json
