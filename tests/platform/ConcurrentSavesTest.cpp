// Several copies of the game saving into one data folder at the same moment: every save a
// copy reports as done must be found afterwards, whatever the others saved meanwhile.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/FileLock.h"
#include "platform/files/IniFileStore.h"
#include "platform/files/ScoreFile.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"
#include "wordbank/Bank.h"
#include "wordbank/SettingsFile.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

// What a copy tells the test about one save.
struct Report {
    std::int32_t copy, save;
    std::int32_t result;  // a ScoreAddResult, or 1 for a done close() and 0 for a failed one
};

// Copies that start their saves together: each waits until the test lets them all go.
class Copies {
  public:
    Copies() {
        if (::pipe(start_) != 0 || ::pipe(reports_) != 0) ADD_FAILURE() << "no pipe";
    }
    ~Copies() {
        for (const int fd : {start_[0], start_[1], reports_[0], reports_[1]}) {
            if (fd >= 0) ::close(fd);
        }
    }

    // Forks one copy that runs work(copy, tell) once the copies are let go.
    template <typename Work>
    void fork(int copy, Work work) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(start_[1]);
            ::close(reports_[0]);
            char go = 0;
            if (::read(start_[0], &go, 1) < 0) ::_exit(3);
            const int reports = reports_[1];
            work(copy, [reports, copy](int save, int result) {
                const Report r{copy, save, result};
                if (::write(reports, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) ::_exit(4);
            });
            ::_exit(0);
        }
        children_.push_back(pid);
    }

    // Lets every copy go at once, waits for them all and returns what they told.
    std::vector<Report> run() {
        ::close(start_[0]);
        ::close(reports_[1]);
        start_[0] = reports_[1] = -1;
        ::close(start_[1]);  // the end of the pipe: every waiting read returns
        start_[1] = -1;
        std::vector<Report> reports;
        Report r{};
        while (::read(reports_[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) {
            reports.push_back(r);
        }
        for (const pid_t pid : children_) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy failed";
        }
        return reports;
    }

  private:
    int start_[2] = {-1, -1};
    int reports_[2] = {-1, -1};
    std::vector<pid_t> children_;
};

std::string scorerName(int copy, int save) {
    return "c" + std::to_string(copy) + "s" + std::to_string(save);
}

class ConcurrentSaves : public velmora::testing::ScratchFolderTest {};

struct CopiesCase {
    int copies;
    int savesEach;
};

// Ten saves a round, so that the table of ten never has to push a saved score out: every
// score reported as entered must be on the table at the end of its round.
TEST_F(ConcurrentSaves, ScoresSavedByCopiesAtOnceAreNeverLost) {
    const CopiesCase cases[] = {{2, 5}, {10, 1}};
    constexpr int kRounds = 8;
    for (const CopiesCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.copies) + " copies");
        int entered = 0, failed = 0, lost = 0;
        for (int round = 0; round < kRounds; ++round) {
            fs::remove(dir_ / ScoreFile::kFileName);
            Copies copies;
            for (int copy = 0; copy < c.copies; ++copy) {
                copies.fork(copy, [&](int me, auto tell) {
                    ScoreFile table(dir_);
                    for (int save = 0; save < c.savesEach; ++save) {
                        const long long score = 1000 + 10 * me + save;
                        tell(save, static_cast<int>(table.add(scorerName(me, save), score)));
                    }
                });
            }
            const auto reports = copies.run();
            ASSERT_EQ(reports.size(), static_cast<std::size_t>(c.copies * c.savesEach));

            ScoreFile table(dir_);
            for (const Report& r : reports) {
                const auto result = static_cast<ScoreAddResult>(r.result);
                EXPECT_NE(result, ScoreAddResult::NotEntered) << "a table of ten had room";
                if (result != ScoreAddResult::Entered) {
                    ++failed;
                    continue;
                }
                ++entered;
                bool found = false;
                for (int i = 1; i <= ScoreFile::kSlots; ++i) {
                    found = found || table.slot(i).name == scorerName(r.copy, r.save);
                }
                lost += !found;
            }
        }
        EXPECT_EQ(lost, 0) << "of " << entered << " saves reported done";
        EXPECT_GT(entered, 0);
        std::cout << c.copies << " copies, " << c.savesEach << " saves each, " << kRounds
                  << " rounds: " << entered << " saved, " << failed << " failed, " << lost
                  << " lost\n";
    }
}

// The settings file is shared by the names and the bank: a copy saving its own key must
// never undo another copy's, nor touch the bank.
TEST_F(ConcurrentSaves, KeysSavedByCopiesAtOnceAreAllKept) {
    {
        IniFileStore store(dir_);
        seedIfNeeded(store);
    }
    constexpr int kCopies = 6, kSaves = 15;
    Copies copies;
    for (int copy = 0; copy < kCopies; ++copy) {
        copies.fork(copy, [&](int me, auto tell) {
            IniFileStore store(dir_);
            for (int save = 1; save <= kSaves; ++save) {
                auto file = store.open(kSettingsFile);
                file->write(kNamesSection, "copia" + std::to_string(me), std::to_string(save));
                tell(save, file->close() ? 1 : 0);
            }
        });
    }
    const auto reports = copies.run();
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(kCopies * kSaves));

    // The last save each copy reported done is what the file holds for that copy's key.
    std::vector<int> lastDone(kCopies, 0);
    for (const Report& r : reports) {
        if (r.result == 1) lastDone[r.copy] = std::max(lastDone[r.copy], r.save);
    }
    IniFileStore store(dir_);
    auto file = store.open(kSettingsFile);
    for (int copy = 0; copy < kCopies; ++copy) {
        EXPECT_GT(lastDone[copy], 0);
        EXPECT_EQ(file->read(kNamesSection, "copia" + std::to_string(copy), "lost"),
                  std::to_string(lastDone[copy]))
            << "copy " << copy;
    }
    int wrong = 0;
    for (const auto& category : bankCategories()) {
        for (int key = category.firstKey; key <= category.lastKey(); ++key) {
            wrong += file->read(kBankSection, std::to_string(key), "") != seededEntry(key);
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(file->read(kNamesSection, "1", ""), "Jogador 1");
}

// Two copies starting on an empty folder at once: the bank is seeded once and a name the
// first copy saved meanwhile survives the second copy's seeding.
TEST_F(ConcurrentSaves, SeedingAfterAnotherCopySeededKeepsWhatThatCopySaved) {
    IniFileStore late(dir_);
    auto seeding = late.open(kSettingsFile);  // finds no file
    ASSERT_FALSE(seeding->hasSection(kBankSection));
    {
        IniFileStore early(dir_);
        seedIfNeeded(early);
        ASSERT_TRUE(writeNames(early, "Ana", "Bia"));
    }
    // What the late copy's seeding does with the file it found missing.
    seeding->canBeMadeAgain();
    ASSERT_TRUE(seeding->startFrom("[Settings]\n1 = CASA|Casa|1\n[Nomes]\n1 = Jogador 1\n"));
    ASSERT_TRUE(seeding->close());

    GameState state;
    loadNames(late, state);
    EXPECT_EQ(state.gNome1, "Ana");
    EXPECT_EQ(state.gNome2, "Bia");
    auto file = late.open(kSettingsFile);
    EXPECT_EQ(file->read(kBankSection, "1", ""), seededEntry(1));
    EXPECT_EQ(file->read(kBankSection, "2", ""), seededEntry(2));
}

TEST_F(ConcurrentSaves, LockKeptByAnotherCopyIsAFailedSaveThatChangesNothing) {
    {
        ScoreFile table(dir_);
        ASSERT_EQ(table.add("Ana", 500), ScoreAddResult::Entered);
        IniFileStore store(dir_);
        ASSERT_TRUE(writeNames(store, "Ana", "Bia"));
    }
    const auto readRaw = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string scoresBefore = readRaw(dir_ / ScoreFile::kFileName);
    const std::string settingsBefore = readRaw(dir_ / kSettingsFile);
    {
        // Another copy in the middle of its saves (a lock of its own on each file).
        auto scoresHeld = FileLock::take(dir_ / (std::string(ScoreFile::kFileName) + ".lock"));
        auto settingsHeld = FileLock::take(dir_ / (std::string(kSettingsFile) + ".lock"));
        ASSERT_TRUE(scoresHeld && settingsHeld);

        ScoreFile table(dir_);
        EXPECT_EQ(table.add("Zé", 900), ScoreAddResult::WriteFailed);
        EXPECT_EQ(table.slot(1).name, "Ana");
        IniFileStore store(dir_);
        auto file = store.open(kSettingsFile);
        file->write(kNamesSection, "1", "Zé");
        EXPECT_FALSE(file->close());
    }
    EXPECT_EQ(readRaw(dir_ / ScoreFile::kFileName), scoresBefore);
    EXPECT_EQ(readRaw(dir_ / kSettingsFile), settingsBefore);
    // Once the other copy is done, the same saves go through.
    ScoreFile table(dir_);
    EXPECT_EQ(table.add("Zé", 900), ScoreAddResult::Entered);
}

// A copy left on the menu comes to the scoreboard after another copy saved.
TEST_F(ConcurrentSaves, ScoreboardEnteredAgainShowsWhatAnotherCopySaved) {
    HeadlessOptions options;
    options.dataDir = dir_.string();
    velmora::testing::Harness game(options);
    game.frames(2);
    game.click("BtnPlacar");
    ASSERT_EQ(game.screen(), "placar_local");
    game.frames(1);
    EXPECT_EQ(game.services().scores.slot(1).score, 0);
    game.click("BtnMenu");
    ASSERT_TRUE(game.until("menu", 10));

    ASSERT_EQ(ScoreFile(dir_).add("Outra", 700), ScoreAddResult::Entered);
    game.frames(2);
    game.click("BtnPlacar");
    ASSERT_EQ(game.screen(), "placar_local");
    EXPECT_EQ(game.services().scores.slot(1).name, "Outra");
    EXPECT_EQ(game.services().scores.slot(1).score, 700);
}

}  // namespace
