/*
 * Reads a replay script and turns its lines into commands. readScriptLine() takes one line of
 * bounded length from the stream; parseScriptLine() cuts a line into words, finds the command by
 * the first and has withArgs() check the rest. A bad line comes back as a ScriptError value, and
 * the text of a command is copied, so it outlives the line it came from.
 */
#include "platform/headless/Script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/Utf8.h"

namespace velmora {

namespace {

using Result = std::variant<ScriptCommand, ScriptError>;

// The words are views into s and last no longer than its text.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        // Blanks at the end of the line leave j equal to i; without the test they would add an
        // empty word.
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

bool toNumber(std::string_view s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be a number: "12px" stops short of the end. from_chars also reads "inf"
    // and "nan", hence the last test.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool toCount(std::string_view s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0 && out <= kMaxScriptFrames;
}

ScriptError error(std::string message) {
    return ScriptError{std::move(message)};
}

// w must hold at least the command itself, w[0]. Numbers are parsed straight into c, which is
// dropped on an error.
Result withArgs(ScriptCommand::Kind kind, const std::vector<std::string_view>& w) {
    ScriptCommand c;
    c.kind = kind;
    using K = ScriptCommand::Kind;
    const std::string name(w[0]);
    switch (kind) {
        case K::Frames:
            if (w.size() != 2 || !toCount(w[1], c.count)) {
                return error(name + " needs a frame count from 0 to " +
                             std::to_string(kMaxScriptFrames));
            }
            return c;
        case K::Down:
        case K::Up:
            if (w.size() != 3 || !toNumber(w[1], c.x1) || !toNumber(w[2], c.y1)) {
                return error(name + " needs X and Y");
            }
            return c;
        case K::Swipe:
            if (w.size() != 3 || !toNumber(w[1], c.x1) || !toNumber(w[2], c.x2)) {
                return error("swipe needs X1 and X2");
            }
            c.y1 = 360;
            return c;
        case K::Click:
        case K::Screenshot:
            if (w.size() != 2) return error(name + " needs one argument");
            c.text = std::string(w[1]);
            return c;
        case K::Until:
            // The limit when none is given: "until menu" keeps 10000, "until menu 50" overwrites
            // it with 50.
            c.count = 10000;
            if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && !toCount(w[2], c.count))) {
                return error("until needs a screen and an optional frame limit up to " +
                             std::to_string(kMaxScriptFrames));
            }
            c.text = std::string(w[1]);
            return c;
        case K::Dump:
        case K::Restart:
            if (w.size() != 1) return error(name + " takes no argument");
            return c;
        default:
            return c;
    }
}

}  // namespace

Result parseScriptLine(std::string_view line) {
    // A script with CRLF line ends leaves the \r here, and words() would keep it as part of the
    // last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto w = words(line);
    if (w.empty() || w[0].front() == '#') return ScriptCommand{};

    using K = ScriptCommand::Kind;
    // Handled apart from the table because the answer is the rest of the line as it stands, blanks
    // included.
    if (w[0] == "answer") {
        ScriptCommand c;
        c.kind = K::Answer;
        // Only blanks can come before the first word, so find() hits the command itself. One
        // character after it is skipped: "answer  Ana" gives at = 6 and the text " Ana"; a bare
        // "answer" leaves the text empty.
        const std::size_t at = line.find("answer") + 6;
        if (at < line.size()) c.text = std::string(line.substr(at + 1));
        return c;
    }
    static const std::pair<std::string_view, K> kCommands[] = {
        {"frames", K::Frames},   {"down", K::Down},
        {"up", K::Up},           {"swipe", K::Swipe},
        {"click", K::Click},     {"until", K::Until},
        {"dump", K::Dump},       {"screenshot", K::Screenshot},
        {"restart", K::Restart},
    };
    for (const auto& [name, kind] : kCommands) {
        if (w[0] == name) return withArgs(kind, w);
    }
    return error("unknown command \"" + shownInError(w[0]) + "\"");
}

LineRead readScriptLine(std::istream& script, std::string& line) {
    line.clear();
    bool any = false;
    char c = 0;
    while (script.get(c)) {
        any = true;
        // Tested before the length, so a line of exactly kMaxScriptLineBytes passes if its line
        // break follows. After TooLong the rest of the line is still in the stream.
        if (c == '\n') return LineRead::Line;
        if (line.size() >= kMaxScriptLineBytes) return LineRead::TooLong;
        line.push_back(c);
    }
    // A read that failed for another reason than the end (a folder, a device error) sets
    // badbit; the stream's own exceptions are turned into that bit too.
    if (script.bad()) return LineRead::Failed;
    // A last line without a line break still counts as a line.
    return any ? LineRead::Line : LineRead::End;
}

std::string shownInError(std::string_view piece) {
    constexpr std::size_t kShown = 40;
    std::string out;
    std::size_t characters = 0;
    std::size_t at = 0;
    // Counts decoded characters, not bytes or what is written for them: an escape character counts
    // once though \x1b takes four places. The loop moves on only if d.size is above zero.
    for (; at < piece.size() && characters < kShown; ++characters) {
        const utf8::Decoded d = utf8::decodeAt(piece, at);
        if (d.valid && !utf8::isControl(d.code)) {
            out.append(piece.substr(at, d.size));
        } else {
            for (std::size_t i = 0; i < d.size; ++i) {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02x",
                              static_cast<unsigned char>(piece[at + i]));
                out += hex;
            }
        }
        at += d.size;
    }
    if (at < piece.size()) out += "...";
    return out;
}

}  // namespace velmora
