// The run of the program around the screens: the start-up on the first screen, and the
// platform services that each screen calls as it is entered.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Harness.h"
#include "wordbank/SettingsFile.h"

namespace velmora {
namespace {

using testing::Harness;

// Only the platform and the folder are set; the other options keep their defaults. With dataDir
// left empty the folder is the Harness's own choice, which a test reads back through
// game.dataDir().
HeadlessOptions on(HeadlessPlatform platform, std::string dataDir = {}) {
    HeadlessOptions o;
    o.platform = platform;
    o.dataDir = std::move(dataDir);
    return o;
}

std::string readAll(const std::filesystem::path& p) {
    // Binary mode, so that the comparison is byte for byte with no line endings changed. A file
    // that cannot be opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The events of the lines, without their frames, in order.
std::vector<std::string> eventsOf(const std::vector<std::string>& lines) {
    // Each piece runs from its event key to the end of the line, closing brace included, which is
    // why the expected strings end in "}". A line with no event key is left out.
    std::vector<std::string> out;
    for (const auto& line : lines) {
        const auto at = line.find("\"event\":");
        if (at != std::string::npos) out.push_back(line.substr(at));
    }
    return out;
}

// The Harness has already played the start-up when its constructor returns, so no frame is stepped
// here and the events are simply read back.
TEST(StartUp, SeedsStartsTheServicesUnlessOnIosLoadsTheNamesAndOpensTheMenu) {
    struct Case {
        const char* what;
        HeadlessPlatform platform;
        std::vector<std::string> events;
    };
    // The order is part of what is checked, since the vectors are compared whole. The two ids are
    // spliced in from the build's macros between raw string pieces, so the list follows whatever
    // ids the build has.
    const std::vector<std::string> android = {
        R"("event":"screen","name":"inicio"})",
        R"("event":"analytics_start","id":")" VELMORA_ANALYTICS_ID R"(","dry_run":false})",
        R"("event":"analytics_view","name":"Inicial"})",
        R"("event":"ad_start","id":")" VELMORA_AD_APP_ID R"("})",
        R"("event":"screen","name":"menu"})",
    };
    const std::vector<std::string> none = {
        R"("event":"screen","name":"inicio"})",
        R"("event":"screen","name":"menu"})",
    };
    const Case cases[] = {
        {"android", HeadlessPlatform::Android, android},
        {"ios: none of the three", HeadlessPlatform::Ios, none},
        {"desktop: absent services say nothing", HeadlessPlatform::Desktop, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness game(on(c.platform));
        // Collected up to and including the menu's own screen event. What the menu asks for once
        // entered, such as keep_awake, comes later and would otherwise spoil the comparison.
        std::vector<std::string> startUp;
        for (const auto& e : eventsOf(game.events())) {
            startUp.push_back(e);
            if (e.find(R"("name":"menu")") != std::string::npos) break;
        }
        EXPECT_EQ(startUp, c.events);
        EXPECT_EQ(game.frame(), 0) << "start-up and the menu come in the first frame";
        EXPECT_EQ(game.screen(), "menu");
        // Seeded before the names are read, so a first start has them at once.
        EXPECT_EQ(game.state().gNome1, "Jogador 1");
        EXPECT_EQ(game.state().gNome2, "Jogador 2");
        EXPECT_TRUE(std::filesystem::exists(game.dataDir() / kSettingsFile));
    }
}

TEST(StartUp, ALaterRunWritesNothingAndLoadsTheNamesOfTheFile) {
    struct Case {
        const char* what;
        const char* file;
        const char* nome1;
        const char* nome2;
    };
    // Each file has an entry under Settings, so it counts as having its bank. A name missing from
    // such a file comes out empty, not as the "Jogador 1" of a seeded one.
    const Case cases[] = {
        {"names typed in the last game",
         "[Settings]\n1 = CASA|Casa|1\n[Nomes]\n1 = Ana\n2 = Beto\n", "Ana", "Beto"},
        {"one name missing", "[Settings]\n1 = CASA|Casa|1\n[Nomes]\n2 = Beto\n", "", "Beto"},
        {"no section Nomes", "[Settings]\n1 = CASA|Casa|1\n", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = testing::freshDataDir();
        {
            // The inner block closes the stream, so the bytes are in the file before the Harness
            // opens it.
            std::ofstream out(dir / kSettingsFile, std::ios::binary);
            out << c.file;
        }
        Harness game(on(HeadlessPlatform::Android, dir.string()));
        EXPECT_EQ(game.screen(), "menu");
        EXPECT_EQ(game.state().gNome1, c.nome1);
        EXPECT_EQ(game.state().gNome2, c.nome2);
        EXPECT_EQ(readAll(dir / kSettingsFile), c.file) << "a file with its bank is not seeded";
    }
}

// What each screen asks of the platform as it is entered: the display kept awake as the
// first step (after the sign-in on the game-over screen), and an interstitial requested at
// entry and shown a fixed number of frames later.
TEST(ScreenEntry, EachScreenKeepsAwakeAndRequestsItsInterstitial) {
    struct Case {
        const char* what;
        const char* screen;
        HeadlessPlatform platform;
        int rodada;
        bool sortea;
        const char* firstStep;  // nullptr: the screen asks for nothing first
        int keepAwake;
        int advertAfter;  // 0: no interstitial
    };
    const auto android = HeadlessPlatform::Android;
    // The board's rows fix rounds 0, 4 and 8 as asking for an interstitial and round 5 as not; the
    // wheel asks only when sortea is true.
    const Case cases[] = {
        {"menu", "menu", android, 0, true, "keep_awake", 1, 0},
        {"players", "jogadores", android, 0, true, "keep_awake", 1, 90},
        {"players on ios", "jogadores", HeadlessPlatform::Ios, 0, true, "keep_awake", 1, 90},
        {"wheel, new round", "jogo", android, 0, true, "keep_awake", 1, 75},
        {"wheel, same round", "jogo", android, 0, false, "keep_awake", 1, 0},
        {"board, round 0", "responder", android, 0, true, "keep_awake", 1, 90},
        {"board, round 4", "responder", android, 4, true, "keep_awake", 1, 90},
        {"board, round 8", "responder", android, 8, true, "keep_awake", 1, 90},
        {"board, round 5", "responder", android, 5, true, "keep_awake", 1, 0},
        {"game over", "game_over", android, 0, true, "signin_start", 1, 75},
        {"scoreboard", "placar_local", android, 0, true, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness game(on(c.platform));
        GameState& s = game.state();
        s.gRodada = c.rodada;
        if (std::string(c.screen) == "responder") {
            // The board needs the round that the wheel screen draws.
            game.stage().gotoScreen("jogo");
            // A screen change takes effect in the next frame, so one frame must pass before the
            // round exists.
            game.frames(1);
        }
        // Set after the detour over the wheel, so the screen under test is entered with the case's
        // value whatever the wheel left there.
        s.gSortea = c.sortea;
        // The menu's sign-in has gone through; the game-over screen signs in only when out.
        game.services().playGames.signOut();
        // Throws away the events of the start-up, the detour and the sign-out, so that the next
        // batch begins with the screen under test.
        game.takeNew();
        game.stage().gotoScreen(c.screen);
        game.frames(1);
        ASSERT_EQ(game.screen(), c.screen);
        const std::vector<std::string> entry = eventsOf(game.takeNew());
        ASSERT_FALSE(entry.empty());
        EXPECT_NE(entry.front().find(std::string(R"("name":")") + c.screen), std::string::npos);
        if (c.firstStep) {
            ASSERT_GE(entry.size(), 2u);
            // Compared whole, closing brace included, so the first step must carry no further
            // fields. On the game-over screen this is the sign-in, and keep_awake is still counted
            // below.
            EXPECT_EQ(entry[1], std::string(R"("event":")") + c.firstStep + "\"}");
        } else {
            EXPECT_EQ(entry.size(), 1u) << "nothing asked of the platform";
        }
        EXPECT_EQ(Harness::count(entry, R"("event":"keep_awake")"), c.keepAwake);
        EXPECT_EQ(Harness::count(entry, R"("event":"ad_load")"), c.advertAfter ? 1 : 0);
        if (c.advertAfter) {
            // The entry frame counts as zero. With 75, the next 74 frames must show nothing and
            // the 75th must show the advert; takeNew empties the list each time, so the second
            // count covers that single frame.
            game.frames(c.advertAfter - 1);
            EXPECT_EQ(Harness::count(game.takeNew(), "ad_show"), 0);
            game.frames(1);
            EXPECT_EQ(Harness::count(game.takeNew(), R"("event":"ad_show")"), 1);
        } else {
            // Longer than the longest wait in the table, 90 frames, so a late advert would be
            // caught. The bare prefix matches a load as well as a show.
            game.frames(120);
            EXPECT_EQ(Harness::count(game.takeNew(), "ad_"), 0);
        }
        EXPECT_EQ(game.screen(), c.screen);
    }
}

TEST(ScreenEntry, AnInterstitialIsNotShownOnceItsScreenIsLeft) {
    Harness game;
    game.stage().gotoScreen("jogo");
    game.frames(1);
    // The table has the wheel's advert at 75 frames after entry, so the screen is left with it
    // still due.
    game.frames(40);
    game.stage().gotoScreen("placar_local");
    game.frames(1);
    game.takeNew();
    // Together with the 40 frames before, this goes well past the 75th. The scoreboard asks for no
    // advert of its own, so a show here could only be the wheel's.
    game.frames(100);
    EXPECT_EQ(Harness::count(game.takeNew(), "ad_show"), 0);
}

}  // namespace
}  // namespace velmora
