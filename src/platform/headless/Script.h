#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace velmora {

// One line of a replay script.
struct ScriptCommand {
    enum class Kind {
        Nothing,
        Frames,
        Down,
        Up,
        Swipe,
        Click,
        Answer,
        Until,
        Dump,
        Screenshot,
        Restart
    };
    Kind kind = Kind::Nothing;
    long long count = 0;  // frames, or the frame limit of until
    double x1 = 0, y1 = 0, x2 = 0;
    std::string text;  // click name, answer, until screen, screenshot file
};

struct ScriptError {
    std::string message;
};

// Blank lines and comments parse as Kind::Nothing.
std::variant<ScriptCommand, ScriptError> parseScriptLine(std::string_view line);

}  // namespace velmora
