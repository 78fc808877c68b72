#include "platform/NameText.h"

#include "platform/Utf8.h"

namespace velmora {

std::string keptNome(std::string_view name) {
    return utf8::left(utf8::sanitize(name), kMaxNome);
}

}  // namespace velmora
