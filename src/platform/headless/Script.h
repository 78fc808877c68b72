#pragma once

#include <cstddef>
#include <istream>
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

// The most frames one command may ask for: 10,000,000 frames are over 46 hours of play at
// 60 a second, far beyond any game, and still only seconds of a headless run.
inline constexpr long long kMaxScriptFrames = 10'000'000;

// The longest script line read; a longer one is an error rather than a run out of memory.
inline constexpr std::size_t kMaxScriptLineBytes = 1024 * 1024;

// Blank lines and comments parse as Kind::Nothing.
std::variant<ScriptCommand, ScriptError> parseScriptLine(std::string_view line);

enum class LineRead { Line, End, TooLong, Failed };

// The next line of the script without its line break: Line, End once nothing is left,
// TooLong for a line over kMaxScriptLineBytes, Failed when the script cannot be read.
LineRead readScriptLine(std::istream& script, std::string& line);

// A piece of a script line as an error message may show it: at most 40 characters, and
// every control character or broken byte written as \xNN, so a hostile script can neither
// flood the terminal nor send it escape sequences.
std::string shownInError(std::string_view piece);

}  // namespace velmora
