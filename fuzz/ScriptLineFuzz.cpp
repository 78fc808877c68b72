// Any bytes as a replay script, cut into lines the way the headless runner reads it.
//
// What must hold: every line is a command or an error with a message; counts are never
// negative and coordinates always finite; names and file names are one word; and a
// command written back as a line parses to the same command.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "FuzzCheck.h"
#include "platform/headless/Script.h"

using namespace velmora;
using velmora::fuzz::require;
using velmora::fuzz::shown;

namespace {

using Kind = ScriptCommand::Kind;

std::string number(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool oneWord(const std::string& text) {
    return !text.empty() && text.find_first_of(" \t") == std::string::npos;
}

// The line that a script writer would type for the command.
std::string lineOf(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Frames:
            return "frames " + std::to_string(c.count);
        case Kind::Down:
            return "down " + number(c.x1) + " " + number(c.y1);
        case Kind::Up:
            return "up " + number(c.x1) + " " + number(c.y1);
        case Kind::Swipe:
            return "swipe " + number(c.x1) + " " + number(c.x2);
        case Kind::Click:
            return "click " + c.text;
        case Kind::Answer:
            return "answer " + c.text;
        case Kind::Until:
            return "until " + c.text + " " + std::to_string(c.count);
        case Kind::Dump:
            return "dump";
        case Kind::Screenshot:
            return "screenshot " + c.text;
        case Kind::Restart:
            return "restart";
        case Kind::Nothing:
            break;
    }
    return "";
}

bool same(const ScriptCommand& a, const ScriptCommand& b) {
    return a.kind == b.kind && a.count == b.count && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 &&
           a.text == b.text;
}

void checkLine(std::string_view line) {
    const auto parsed = parseScriptLine(line);
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        require(!error->message.empty(), "an error names the problem", shown(line));
        return;
    }
    const ScriptCommand& c = std::get<ScriptCommand>(parsed);
    require(c.count >= 0, "a frame count is never negative", shown(line));
    require(std::isfinite(c.x1) && std::isfinite(c.y1) && std::isfinite(c.x2),
            "coordinates are finite", shown(line));
    switch (c.kind) {
        case Kind::Click:
        case Kind::Screenshot:
        case Kind::Until:
            require(oneWord(c.text), "an object, screen or file name is one word", shown(line));
            break;
        case Kind::Swipe:
            require(c.y1 == 360, "a swipe runs across the middle of the screen");
            break;
        case Kind::Nothing:
            return;
        default:
            break;
    }
    // A trailing carriage return is taken off each line once, as from a CRLF script; a
    // text that still ends in one cannot be written back on a line of its own.
    if (!c.text.empty() && c.text.back() == '\r') return;

    const std::string again = lineOf(c);
    const auto reparsed = parseScriptLine(again);
    require(std::holds_alternative<ScriptCommand>(reparsed), "a command written back parses",
            shown(again));
    require(same(std::get<ScriptCommand>(reparsed), c),
            "a command written back parses to the same command",
            shown(line) + " -> " + shown(again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= script.size()) {
        const std::size_t end = script.find('\n', start);
        if (end == std::string_view::npos) {
            if (start < script.size()) checkLine(script.substr(start));
            break;
        }
        checkLine(script.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
