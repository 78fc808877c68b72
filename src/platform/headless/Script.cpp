#include "platform/headless/Script.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace velmora {

namespace {

using Result = std::variant<ScriptCommand, ScriptError>;

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

bool toNumber(std::string_view s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool toCount(std::string_view s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

ScriptError error(std::string message) {
    return ScriptError{std::move(message)};
}

Result withArgs(ScriptCommand::Kind kind, const std::vector<std::string_view>& w) {
    ScriptCommand c;
    c.kind = kind;
    using K = ScriptCommand::Kind;
    const std::string name(w[0]);
    switch (kind) {
        case K::Frames:
            if (w.size() != 2 || !toCount(w[1], c.count))
                return error(name + " needs a frame count");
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
            c.count = 10000;
            if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && !toCount(w[2], c.count))) {
                return error("until needs a screen and an optional frame limit");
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
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto w = words(line);
    if (w.empty() || w[0].front() == '#') return ScriptCommand{};

    using K = ScriptCommand::Kind;
    if (w[0] == "answer") {
        ScriptCommand c;
        c.kind = K::Answer;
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
    return error("unknown command \"" + std::string(w[0]) + "\"");
}

}  // namespace velmora
