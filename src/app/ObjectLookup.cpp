/*
 * Splits a name at its first colon and compares the rest with the text fields of each object of
 * that name; without a colon, the stage's own lookup answers.
 */
#include "app/ObjectLookup.h"

#include <variant>

namespace velmora {

Object* findByName(const Stage& stage, const std::string& name) {
    const auto colon = name.find(':');
    if (colon == std::string::npos) return stage.find(name);
    const std::string value = name.substr(colon + 1);
    for (Object* o : stage.all(name.substr(0, colon))) {
        Fields fields;
        o->fields(fields);
        for (const auto& field : fields) {
            // Fields of other types are passed over, so a number never matches its digits.
            const auto* text = std::get_if<std::string>(&field.second);
            if (text && *text == value) return o;
        }
    }
    return nullptr;
}

}  // namespace velmora
