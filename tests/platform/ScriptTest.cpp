// The replay script's lines and the command line, as a bug report or a test would write them.
#include <gtest/gtest.h>

#include "app/Options.h"
#include "platform/headless/Script.h"

namespace velmora {
namespace {

using K = ScriptCommand::Kind;

// One script line and the command expected from it. A row stops at the last field that matters,
// and those it leaves out are still compared: they must come back as 0 or empty text.
struct LineCase {
    const char* line;
    K kind;
    long long count = 0;
    double x1 = 0, y1 = 0, x2 = 0;
    const char* text = "";
};

class ScriptLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLine, Parses) {
    const LineCase& c = GetParam();
    auto parsed = parseScriptLine(c.line);
    // The text after the assertion is built only on failure, so its std::get does not throw for a
    // line that parsed. It is an ASSERT because the std::get below would throw on an error.
    ASSERT_TRUE(std::holds_alternative<ScriptCommand>(parsed))
        << c.line << ": " << std::get<ScriptError>(parsed).message;
    const auto& cmd = std::get<ScriptCommand>(parsed);
    EXPECT_EQ(cmd.kind, c.kind) << c.line;
    EXPECT_EQ(cmd.count, c.count) << c.line;
    EXPECT_DOUBLE_EQ(cmd.x1, c.x1) << c.line;
    EXPECT_DOUBLE_EQ(cmd.y1, c.y1) << c.line;
    EXPECT_DOUBLE_EQ(cmd.x2, c.x2) << c.line;
    EXPECT_EQ(cmd.text, c.text) << c.line;
}

// The numbers after the kind are count, x1, y1 and x2. A swipe line gives only two x positions,
// and its y1 comes back as 360; until without a count gets 10000. A carriage return at the end of
// a count is ignored, but answer keeps its text as written, double and trailing spaces included,
// and may have none. The largest count accepted is 10000000, for frames and until alike.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLine,
    ::testing::Values(
        LineCase{"", K::Nothing}, LineCase{"   ", K::Nothing}, LineCase{"# frames 10", K::Nothing},
        LineCase{"frames 10", K::Frames, 10}, LineCase{"frames 0\r", K::Frames, 0},
        LineCase{"down 640 360", K::Down, 0, 640, 360}, LineCase{"up 10.5 -3", K::Up, 0, 10.5, -3},
        LineCase{"swipe 200 800", K::Swipe, 0, 200, 360, 800},
        LineCase{"click Tecla:a", K::Click, 0, 0, 0, 0, "Tecla:a"},
        LineCase{"until jogo", K::Until, 10000, 0, 0, 0, "jogo"},
        LineCase{"until menu 5", K::Until, 5, 0, 0, 0, "menu"},
        LineCase{"answer yes", K::Answer, 0, 0, 0, 0, "yes"},
        LineCase{"answer Ana  Maria ", K::Answer, 0, 0, 0, 0, "Ana  Maria "},
        LineCase{"answer", K::Answer}, LineCase{"answer João", K::Answer, 0, 0, 0, 0, "João"},
        LineCase{"dump", K::Dump}, LineCase{"restart", K::Restart},
        LineCase{"screenshot out.png", K::Screenshot, 0, 0, 0, 0, "out.png"},
        LineCase{"frames 10000000", K::Frames, 10000000},
        LineCase{"until jogo 10000000", K::Until, 10000000, 0, 0, 0, "jogo"}));

class ScriptBadLine : public ::testing::TestWithParam<const char*> {};

TEST_P(ScriptBadLine, IsAnErrorThatNamesTheProblem) {
    auto parsed = parseScriptLine(GetParam());
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << GetParam();
    EXPECT_FALSE(std::get<ScriptError>(parsed).message.empty());
}

// Lines fail for an unknown verb, a missing argument, one too many, a word where a number belongs,
// or a negative count. click takes a single word, unlike answer, whose text may hold spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptBadLine,
                         ::testing::Values("jump 3", "frames", "frames -1", "frames ten",
                                           "frames 1 2", "down 1", "up x y", "swipe 1", "click",
                                           "click a b", "until", "until jogo x", "dump now",
                                           "restart 1", "screenshot",
                                           // A count no run could reach, and the first
                                           // counts past the bound.
                                           "frames 9223372036854775807", "frames 10000001",
                                           "until jogo 9223372036854775807",
                                           "until jogo 10000001"));

struct OptionCase {
    std::vector<std::string> args;
    bool ok;
};

class CommandLine : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CommandLine, AcceptsOnlyWhatItKnows) {
    const auto r = parseOptions(GetParam().args);
    EXPECT_EQ(std::holds_alternative<Options>(r), GetParam().ok);
    // For an accepted command line get_if gives null and this is skipped; a refused one must say
    // why.
    if (auto* e = std::get_if<OptionError>(&r)) {
        EXPECT_FALSE(e->message.empty());
    }
}

// No arguments at all are accepted. An option that needs a value is refused when it ends the line,
// and an empty data directory is refused too, although an argument was given.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(OptionCase{{}, true}, OptionCase{{"--headless", "-"}, true},
                      OptionCase{{"--headless", "s", "--seed", "9", "--platform", "ios",
                                  "--network", "off", "--signed-in", "--data-dir", "d"},
                                 true},
                      OptionCase{{"--headless"}, false}, OptionCase{{"--seed", "x"}, false},
                      OptionCase{{"--seed", "-1"}, false}, OptionCase{{"--platform", "web"}, false},
                      OptionCase{{"--network", "maybe"}, false},
                      OptionCase{{"--throws", "random", "--games-service", "none"}, true},
                      OptionCase{{"--throws", "rules", "--games-service", "play-games"}, true},
                      OptionCase{{"--throws", "wild"}, false}, OptionCase{{"--throws"}, false},
                      OptionCase{{"--games-service", "steam"}, false},
                      OptionCase{{"--data-dir", ""}, false}, OptionCase{{"--fast"}, false}));

// This runs as plain CommandLine, while the parameterised test above runs as Cases/CommandLine, so
// a filter of CommandLine.* picks only this one.
TEST(CommandLine, HeadlessOptionsReachTheRun) {
    const auto r = parseOptions({"--headless", "s.vscript", "--seed", "77", "--platform", "desktop",
                                 "--network", "off", "--signed-in"});
    // Were the command line refused, std::get would throw and the test would fail here.
    const auto& o = std::get<Options>(r);
    EXPECT_EQ(o.script, "s.vscript");
    EXPECT_EQ(o.run.seed, 77u);
    EXPECT_EQ(o.run.platform, HeadlessPlatform::Desktop);
    EXPECT_FALSE(o.run.network);
    EXPECT_TRUE(o.run.signedIn);
    EXPECT_FALSE(o.run.randomThrows) << "the rules' throw unless asked";
    EXPECT_TRUE(o.run.gamesService) << "the recorded games service unless asked";

    // The same two settings turned the other way, which shows that the values checked above are
    // defaults and not fixed.
    const auto parsed =
        parseOptions({"--headless", "-", "--throws", "random", "--games-service", "none"});
    const auto& asWindow = std::get<Options>(parsed);
    EXPECT_TRUE(asWindow.run.randomThrows);
    EXPECT_FALSE(asWindow.run.gamesService);
}

}  // namespace
}  // namespace velmora
