#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace velmora {

// An object's own fields as a replay dump lists them, under their own names.
using FieldValue = std::variant<std::nullptr_t, bool, long long, double, std::string>;
using Fields = std::vector<std::pair<std::string, FieldValue>>;

}  // namespace velmora
