// Where the game keeps its files without --data-dir, by the XDG rule, and what it does when
// the environment leaves it nowhere: say so once and save nothing, rather than write into the
// current folder where the next start would not look.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/DataFolder.h"
#include "support/Program.h"
#include "support/ScratchFolder.h"
#include "wordbank/SettingsFile.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

class DataFolder : public velmora::testing::ScratchFolderTest {};

TEST_F(DataFolder, FollowsTheXdgRule) {
    const fs::path home = dir_ / "home";
    const fs::path xdg = dir_ / "xdg";
    fs::create_directories(home);
    std::ofstream(dir_ / "a file") << "not a folder";
    const fs::path inHome = home / ".local/share/Velmora/velmora";
    const fs::path inXdg = xdg / "Velmora/velmora";
    const struct {
        const char* label;
        std::map<std::string, std::string> env;
        std::optional<fs::path> want;
    } cases[] = {
        {"HOME only", {{"HOME", home}}, inHome},
        {"XDG_DATA_HOME first", {{"HOME", home}, {"XDG_DATA_HOME", xdg}}, inXdg},
        {"XDG_DATA_HOME without HOME", {{"XDG_DATA_HOME", xdg}}, inXdg},
        {"an empty XDG_DATA_HOME", {{"HOME", home}, {"XDG_DATA_HOME", ""}}, inHome},
        {"a relative XDG_DATA_HOME", {{"HOME", home}, {"XDG_DATA_HOME", "rel"}}, inHome},
        {"XDG_DATA_HOME a file", {{"HOME", home}, {"XDG_DATA_HOME", dir_ / "a file"}}, inHome},
        {"no HOME", {}, std::nullopt},
        {"an empty HOME", {{"HOME", ""}}, std::nullopt},
        {"a relative HOME", {{"HOME", "home"}}, std::nullopt},
        {"HOME a file", {{"HOME", dir_ / "a file"}}, std::nullopt},
        {"HOME a file, XDG_DATA_HOME relative",
         {{"HOME", dir_ / "a file"}, {"XDG_DATA_HOME", "rel"}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(xdg);
        fs::remove_all(home / ".local");
        const DataFolderChoice got = userDataFolder([&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(got.folder, c.want);
        if (c.want) {
            EXPECT_TRUE(fs::is_directory(*c.want)) << "made when missing";
        } else {
            EXPECT_FALSE(got.problem.empty());
        }
        EXPECT_FALSE(fs::exists("rel")) << "nothing relative to the current folder";
    }
}

// The real program with no home at all: it says so, plays, and its save says it failed.
TEST_F(DataFolder, NoFolderToBeHadPlaysAndSavesNothing) {
    const fs::path here = dir_ / "here";
    fs::create_directories(here);
    // With seed 3 the first spin stops on 400 and the O is in the round: 1600 points.
    std::ofstream(dir_ / "save.vscript")
        << "frames 2\nclick BtnJogar\nanswer Ana\nclick Btn1Jogador\nuntil jogo\n"
           "swipe 900 100\nuntil responder 600\nclick Tecla:o\nuntil jogo 100\nanswer yes\n"
           "click BtnParar\nuntil game_over\nframes 20\nclick BtnSalvar\nframes 2\n";
    velmora::testing::ProgramRun run;
    run.args = {"--headless", (dir_ / "save.vscript").string(), "--seed", "3"};
    run.env = {"HOME", "XDG_DATA_HOME=relative/place"};
    run.workingDir = here.string();
    const auto end = velmora::testing::runProgram(VELMORA_BIN, run, dir_);
    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.status, 0) << end.err;
    ASSERT_EQ(end.errLines().size(), 1u) << end.err;
    EXPECT_EQ(end.err, "velmora: no data folder (HOME is not set); playing without saving\n");
    EXPECT_NE(end.out.find("\"score_add\",\"name\":\"Ana\",\"score\":1600"), std::string::npos);
    EXPECT_NE(end.out.find("Não foi possível salvar a pontuação"), std::string::npos)
        << "the save said it failed";
    EXPECT_TRUE(fs::is_empty(here)) << "nothing was written where the next start won't look";
}

}  // namespace
