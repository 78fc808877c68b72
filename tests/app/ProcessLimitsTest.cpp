// The real program under the limits and signals a system puts on it: a file-size limit, too
// little memory, a hang-up. Each ends in a way the player is told, never in a kill that
// leaves half a save behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/IniFileStore.h"
#include "platform/files/ScoreFile.h"
#include "support/Program.h"
#include "support/ScratchFolder.h"
#include "wordbank/SettingsFile.h"

namespace fs = std::filesystem;
using namespace velmora;
using velmora::testing::ProgramEnd;
using velmora::testing::ProgramRun;

namespace {

std::string readRaw(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> temporariesIn(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.find(".tmp-") != std::string::npos) found.push_back(name);
    }
    return found;
}

// One player named Ana, up to the wheel: the start seeds the bank, the name is saved.
constexpr const char* kNameAndPlay =
    "frames 2\nclick BtnJogar\nanswer Ana\nclick Btn1Jogador\nuntil jogo\ndump\n";

class ProcessLimits : public velmora::testing::ScratchFolderTest {
  protected:
    fs::path data() const { return dir_ / "data"; }
    ProgramRun headless(const std::string& script) {
        std::ofstream(dir_ / "play.vscript") << script;
        ProgramRun run;
        run.args = {"--headless", (dir_ / "play.vscript").string(), "--data-dir", data().string()};
        return run;
    }
};

// Below the size of the seeded bank (about 19 KB), and below the settings file once seeded.
TEST_F(ProcessLimits, FileSizeLimitIsAFailedSaveNotAKill) {
    for (const bool seededBefore : {false, true}) {
        SCOPED_TRACE(seededBefore ? "a name save over the seeded file" : "the first seeding");
        fs::remove_all(data());
        std::string before;
        if (seededBefore) {
            IniFileStore store(data());
            seedIfNeeded(store);
            before = readRaw(data() / kSettingsFile);
        }
        ProgramRun run = headless(kNameAndPlay);
        run.inChild = [] {
            ::signal(SIGXFSZ, SIG_DFL);  // as a shell leaves it
            const rlimit limit{8 * 1024, 8 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        };
        const ProgramEnd end = velmora::testing::runProgram(VELMORA_BIN, run, dir_);
        ASSERT_TRUE(end.exited) << "killed by signal " << end.signal;
        EXPECT_EQ(end.status, 0) << end.err;
        EXPECT_NE(end.out.find("\"gNome1\":\"Ana\""), std::string::npos) << "the game went on";
        EXPECT_TRUE(temporariesIn(data()).empty());
        if (seededBefore) {
            EXPECT_EQ(readRaw(data() / kSettingsFile), before);
        }
    }
}

// How much memory a start needs depends on the machine; a sweep of limits finds the ones
// where the game runs out of memory on its way to a screenshot. At each the end is one of:
// played, out of memory in one line (status 1), or a failure told in one line; never an
// abort, and no data file touched.
TEST_F(ProcessLimits, OutOfMemoryIsOneLineAndStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here allows";
#else
    {
        IniFileStore store(data());
        seedIfNeeded(store);
        ASSERT_TRUE(writeNames(store, "Ana", "Bia"));
        ASSERT_EQ(ScoreFile(data()).add("Ana", 500), ScoreAddResult::Entered);
    }
    const std::string settings = readRaw(data() / kSettingsFile);
    const std::string scores = readRaw(data() / ScoreFile::kFileName);
    int outOfMemory = 0;
    for (rlim_t megabytes = 20; megabytes <= 64; megabytes += 2) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        ProgramRun run =
            headless("frames 2\nscreenshot " + (dir_ / "shot.png").string() + "\nframes 2\n");
        run.env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
        run.inChild = [megabytes] {
            const rlimit limit{megabytes << 20, megabytes << 20};
            ::setrlimit(RLIMIT_AS, &limit);
        };
        const ProgramEnd end = velmora::testing::runProgram(VELMORA_BIN, run, dir_);
        ASSERT_TRUE(end.exited) << "killed by signal " << end.signal << "\n" << end.err;
        if (end.status == 127) continue;  // the loader could not even map the libraries
        if (end.status != 0) {
            EXPECT_EQ(end.errLines().size(), 1u) << end.err;
        }
        EXPECT_NE(end.status, 134);
        if (end.status == 1 && end.err == "velmora: out of memory\n") ++outOfMemory;
        EXPECT_EQ(readRaw(data() / kSettingsFile), settings);
        EXPECT_EQ(readRaw(data() / ScoreFile::kFileName), scores);
        EXPECT_TRUE(temporariesIn(data()).empty());
    }
    if (outOfMemory == 0) GTEST_SKIP() << "no limit of the sweep ran the game out of memory";
#endif
}

// The window on SDL's dummy video driver, ended by a signal once it has started.
class WindowSignals : public velmora::testing::ScratchFolderTest,
                      public ::testing::WithParamInterface<int> {};

TEST_P(WindowSignals, EndTheWindowCleanly) {
    const fs::path data = dir_ / "data";
    ProgramRun run;
    run.args = {"--data-dir", data.string()};
    // The dummy drivers keep a few allocations until exit that no one frees; the game's own
    // memory is checked by the headless tests.
    run.env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
    run.inChild = [] { ::signal(SIGHUP, SIG_DFL); };
    velmora::testing::Program window(VELMORA_BIN, run, dir_);
    // The settings file is seeded once the game has started, after its signal handlers.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(data / kSettingsFile) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fs::exists(data / kSettingsFile)) << "the window did not start";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(::kill(window.pid(), GetParam()), 0);
    const ProgramEnd end = window.wait(std::chrono::seconds(20));
    ASSERT_TRUE(end.exited) << "killed by signal " << end.signal << "\n" << end.err;
    EXPECT_EQ(end.status, 0) << end.err;
    EXPECT_TRUE(temporariesIn(data).empty());
}

std::string signalName(const ::testing::TestParamInfo<int>& param) {
    return param.param == SIGHUP ? "SIGHUP" : param.param == SIGINT ? "SIGINT" : "SIGTERM";
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         signalName);

}  // namespace
