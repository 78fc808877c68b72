// The game in progress outlives the program in headless play with --keep-game: a run that
// ends and starts again on the same data folder goes on exactly as a run never stopped, a
// game that ends leaves nothing to go on with, a damaged file is said and dropped, and a
// keep that fails is told while play goes on.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "platform/files/KeptGameFile.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

constexpr const char* kQuestion = "Há um jogo em andamento. Quer continuar de onde parou?";
constexpr const char* kKeepFailed =
    "Não foi possível guardar o jogo em andamento. Você pode continuar jogando.";

const std::string kOnePlayer =
    "frames 2\nclick BtnJogar\nanswer Ana\nclick Btn1Jogador\nuntil jogo\n";
const std::string kTwoPlayers =
    "frames 2\nclick BtnJogar\nanswer Ana\nanswer Bia\nclick Btn2Jogadores\nuntil jogo\n";
// A throw of 800 from any angle lands on a letter value in these games; a letter follows.
std::string turn(char letter, int to = 200) {
    return "swipe 1000 " + std::to_string(to) + "\nuntil responder 600\nclick Tecla:" + letter +
           "\nuntil jogo 100\n";
}
// The program ends and starts again; its first menu asks, and the answer is queued first.
const std::string kRestartYes = "answer yes\nrestart\nuntil jogo 10\n";

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// A dump without its frame: what the game holds, not when.
std::vector<std::string> dumps(const std::string& out) {
    std::vector<std::string> found;
    for (const auto& l : lines(out)) {
        const auto at = l.find("\"event\":\"dump\"");
        if (at != std::string::npos) found.push_back(l.substr(at));
    }
    return found;
}

int count(const std::string& out, const std::string& piece) {
    int n = 0;
    for (auto at = out.find(piece); at != std::string::npos; at = out.find(piece, at + 1)) ++n;
    return n;
}

class KeptGamePlay : public velmora::testing::ScratchFolderTest {
  protected:
    std::string play(const std::string& script, bool keep = true, int wantStatus = 0) {
        HeadlessOptions options;
        options.dataDir = (dir_ / "data").string();
        options.keepGame = keep;
        options.writeSeam = seam_;
        options.console = &console_;
        std::istringstream in(script);
        std::ostringstream out, err;
        EXPECT_EQ(runHeadless(in, options, out, err), wantStatus) << err.str();
        return out.str();
    }
    fs::path keptFile() const { return dir_ / "data" / KeptGameFile::kFileName; }

    WriteSeam seam_;
    std::ostringstream console_;
};

struct Interruption {
    const char* what;
    std::string before;  // up to the kept point where the program ends
    std::string after;   // the same play from there on, to its last dump
};

TEST_F(KeptGamePlay, AResumedGamePlaysOnAsOneNeverStopped) {
    const std::string goOn = turn('a') + "dump\n" + turn('c') + "dump\n";
    const Interruption cases[] = {
        {"at the first wheel of a game", kOnePlayer, goOn},
        {"at the wheel after a board", kOnePlayer + turn('z'), goOn},
        // From 0 a throw of 600 stops on PERDE TUDO, which a save takes.
        {"after a save took a loss", kOnePlayer + "swipe 1000 400\nframes 300\n",
         turn('a', 350) + "dump\n" + turn('c') + "dump\n"},
        // From 0 a throw of 500 stops on PASSA A VEZ: player 2 throws next.
        {"after a lost turn in a two-player game", kTwoPlayers + "swipe 1000 500\nframes 300\n",
         turn('a') + "dump\n" + turn('c', 300) + "dump\n"},
        {"after player 2 found letters", kTwoPlayers + "swipe 1000 500\nframes 300\n" + turn('a'),
         turn('c', 300) + "dump\n" + turn('i') + "dump\n"},
    };
    for (const Interruption& c : cases) {
        fs::remove_all(dir_ / "data");
        const std::string whole = play(c.before + c.after);
        fs::remove_all(dir_ / "data");
        const std::string resumed = play(c.before + kRestartYes + c.after);
        EXPECT_EQ(count(resumed, kQuestion), 1) << c.what;
        const auto want = dumps(whole), got = dumps(resumed);
        ASSERT_EQ(want.size(), 2u) << c.what;
        EXPECT_EQ(got, want) << c.what;
    }
}

std::string stateOf(const std::string& dump) {
    const auto from = dump.find("\"state\":");
    const auto to = dump.find(",\"objects\":");
    return dump.substr(from, to - from);
}

TEST_F(KeptGamePlay, AGameLeftOnTheBoardGoesOnFromTheWheelOfTheSameTurn) {
    const std::string out =
        play(kOnePlayer + turn('a') + "swipe 1000 200\nuntil responder 600\ndump\n" + kRestartYes +
             "dump\n");
    const auto d = dumps(out);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NE(d[0].find("\"screen\":\"responder\""), std::string::npos);
    EXPECT_NE(d[1].find("\"screen\":\"jogo\""), std::string::npos);
    // The same turn before its letter: the spin's stop kept, its value gone with the board.
    std::string board = stateOf(d[0]);
    const auto value = board.find("\"gValorLetra\":");
    ASSERT_NE(value, std::string::npos);
    board.replace(value, board.find(',', value) - value, "\"gValorLetra\":0");
    EXPECT_EQ(stateOf(d[1]), board);
}

TEST_F(KeptGamePlay, NoLeavesNothingToGoOnWith) {
    const std::string out = play(kOnePlayer + turn('a') + "answer no\nrestart\nframes 2\n");
    EXPECT_EQ(count(out, kQuestion), 1);
    EXPECT_FALSE(fs::exists(keptFile()));
    // The next start asks nothing, and plays a new game.
    const std::string next = play("frames 2\n");
    EXPECT_EQ(count(next, kQuestion), 0);
}

TEST_F(KeptGamePlay, AGameThatEndsLeavesNothingToGoOnWith) {
    const struct {
        const char* what;
        std::string script;
    } endings[] = {
        {"stopped", kOnePlayer + turn('a') + "answer yes\nclick BtnParar\nuntil game_over 100\n"},
        {"lost on the fourth miss",
         kOnePlayer + turn('z') + turn('x') + turn('w') +
             "swipe 1000 200\nuntil responder 600\nclick Tecla:y\nuntil game_over 300\n"},
    };
    for (const auto& e : endings) {
        fs::remove_all(dir_ / "data");
        play(e.script);
        EXPECT_FALSE(fs::exists(keptFile())) << e.what;
        EXPECT_EQ(count(play("frames 2\n"), kQuestion), 0) << e.what;
    }
}

TEST_F(KeptGamePlay, ADamagedFileIsSaidInOneLineDroppedAndNeverAsked) {
    const std::string damaged[] = {
        "",
        "[JogoSalvo]\nversao=1\n",
        "[Settings]\n1=CASA|Casa|1\n",
        std::string("\x7f"
                    "ELF\x02\x01\x01\x00",
                    8),
    };
    for (const auto& bytes : damaged) {
        fs::create_directories(dir_ / "data");
        std::ofstream(keptFile(), std::ios::binary) << bytes;
        console_.str("");
        const std::string out = play("frames 2\n" + kOnePlayer);
        EXPECT_EQ(count(out, kQuestion), 0);
        EXPECT_EQ(count(console_.str(), "\n"), 1) << console_.str();
        EXPECT_NE(console_.str().find(KeptGameFile::kFileName), std::string::npos);
        // The new game is kept in its place.
        std::ifstream in(keptFile());
        std::string first;
        std::getline(in, first);
        EXPECT_EQ(first, "[JogoSalvo]");
        fs::remove_all(dir_ / "data");
    }
}

TEST_F(KeptGamePlay, AKeepThatFailsIsToldOnceAndPlayGoesOn) {
    seam_.rename = [](const char*, const char*) {
        errno = ENOSPC;
        return -1;
    };
    const std::string out = play(kOnePlayer + turn('a') + turn('c') + "dump\n");
    EXPECT_EQ(count(out, kKeepFailed), 1) << out;
    EXPECT_EQ(dumps(out).size(), 1u);
    EXPECT_FALSE(fs::exists(keptFile()));
}

TEST_F(KeptGamePlay, WithoutTheOptionNothingIsKeptNorAsked) {
    play(kOnePlayer + turn('a'), false);
    EXPECT_FALSE(fs::exists(keptFile()));
    play(kOnePlayer + turn('a'));
    ASSERT_TRUE(fs::exists(keptFile()));
    const std::string out = play("frames 2\n", false);
    EXPECT_EQ(count(out, kQuestion), 0);
    EXPECT_TRUE(fs::exists(keptFile())) << "a run that keeps nothing drops nothing either";
}

}  // namespace
