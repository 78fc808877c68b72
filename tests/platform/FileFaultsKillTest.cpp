// A program killed in the middle of its saves, hundreds of times at random moments: a child
// process seeds the bank, then saves names and scores over and over until it is killed.
// After every kill each file must read whole and hold what was there before the save that
// was cut, or what that save wrote; never a mix, never less.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/IniFileStore.h"
#include "platform/files/ScoreFile.h"
#include "support/ScratchFolder.h"
#include "wordbank/Bank.h"
#include "wordbank/SettingsFile.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

constexpr int kKills = 220;

// Names with outer blanks and quotes, the values the file format finds hardest to keep.
std::string nome1Of(long long n) {
    return "  Ana " + std::to_string(n) + " ";
}
std::string nome2Of(long long n) {
    return "\"Bia\" " + std::to_string(n);
}

// What the child tells the parent after each save that close() reported done.
struct Report {
    char what;  // 'b' bank seeded, 'n' names saved, 's' score saved
    std::int64_t n;
};

[[noreturn]] void saveUntilKilled(const fs::path& folder, long long first, int reports) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    IniFileStore store(folder);
    ScoreFile scores(folder);
    auto tell = [reports](char what, long long n) {
        const Report r{what, n};
        if (::write(reports, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) ::_exit(3);
    };
    seedIfNeeded(store);
    tell('b', 0);
    for (long long n = first; n < first + 100000; ++n) {
        if (!writeNames(store, nome1Of(n), nome2Of(n))) ::_exit(4);
        tell('n', n);
        // Every score is above all before it, so every save enters and pushes one out.
        if (scores.add("Jogador " + std::to_string(n), n) != ScoreAddResult::Entered) ::_exit(4);
        tell('s', n);
    }
    ::_exit(0);
}

std::vector<ScoreSlot> tableOnDisk(const fs::path& folder) {
    ScoreFile table(folder);
    std::vector<ScoreSlot> slots;
    for (int i = 1; i <= ScoreFile::kSlots; ++i) slots.push_back(table.slot(i));
    return slots;
}

std::vector<ScoreSlot> withScore(std::vector<ScoreSlot> table, long long n) {
    table.insert(table.begin(), ScoreSlot{"Jogador " + std::to_string(n), n});
    table.resize(ScoreFile::kSlots);
    return table;
}

bool sameTable(const std::vector<ScoreSlot>& a, const std::vector<ScoreSlot>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const ScoreSlot& x, const ScoreSlot& y) {
                          return x.name == y.name && x.score == y.score;
                      });
}

int bankEntriesWrong(const fs::path& folder) {
    IniFileStore store(folder);
    auto file = store.open(kSettingsFile);
    int wrong = 0;
    for (const auto& category : bankCategories()) {
        for (int key = category.firstKey; key <= category.lastKey(); ++key) {
            wrong += file->read(kBankSection, std::to_string(key), "") != seededEntry(key);
        }
    }
    return wrong;
}

struct NamesRead {
    std::string nome1, nome2;
    bool operator==(const NamesRead&) const = default;
};

NamesRead namesOnDisk(const fs::path& folder) {
    IniFileStore store(folder);
    GameState state;
    loadNames(store, state);
    return {state.gNome1, state.gNome2};
}

class FileFaultsKill : public velmora::testing::ScratchFolderTest {};

TEST_F(FileFaultsKill, SavesKilledAtRandomMomentsLeaveTheOldOrTheNewContent) {
    std::mt19937_64 random(20240611);
    std::optional<NamesRead> names;  // what the settings file held before this child
    std::vector<ScoreSlot> table(ScoreFile::kSlots);
    long long next = 1;

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // Now and then the bank is gone, so that seeding is cut too.
        if (kill % 20 == 0) {
            fs::remove(dir_ / kSettingsFile);
            names.reset();
        }
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const long long first = next;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            saveUntilKilled(dir_, first, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);

        // When to kill. Right after a removal the seeding is the target; otherwise the child
        // is let through a few saves first, so that the kill falls among the saves however
        // fast or slow this machine writes.
        std::vector<Report> reports;
        auto readReport = [&] {
            Report r{};
            if (::read(pipeEnds[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) return false;
            reports.push_back(r);
            return true;
        };
        if (kill % 20 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        } else {
            const auto wanted = static_cast<std::size_t>(1 + random() % 5);
            while (reports.size() < wanted && readReport()) {
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
        while (readReport()) {
        }
        ::close(pipeEnds[0]);

        bool seeded = false;
        long long namesDone = first - 1, scoresDone = first - 1;
        for (const Report& r : reports) {
            if (r.what == 'b') seeded = true;
            if (r.what == 'n') namesDone = r.n;
            if (r.what == 's') scoresDone = r.n;
        }

        // The settings file: no file only while the first seeding was under way; else the
        // whole bank and a pair of names from one save.
        if (!fs::exists(dir_ / kSettingsFile)) {
            ASSERT_FALSE(seeded) << "a finished seeding was lost";
        } else {
            ASSERT_EQ(bankEntriesWrong(dir_), 0);
            const NamesRead got = namesOnDisk(dir_);
            const NamesRead done = namesDone >= first
                                       ? NamesRead{nome1Of(namesDone), nome2Of(namesDone)}
                                       : names.value_or(NamesRead{"Jogador 1", "Jogador 2"});
            const NamesRead cut{nome1Of(namesDone + 1), nome2Of(namesDone + 1)};
            ASSERT_TRUE(got == done || got == cut)
                << "names read " << got.nome1 << " / " << got.nome2 << ", last saved " << done.nome1
                << " / " << done.nome2;
            names = got;
        }

        // The score table: the table before, with every finished save, and at most the one
        // that was cut.
        std::vector<ScoreSlot> done = table;
        for (long long n = first; n <= scoresDone; ++n) done = withScore(done, n);
        const std::vector<ScoreSlot> got = tableOnDisk(dir_);
        const bool cutLanded = sameTable(got, withScore(done, scoresDone + 1));
        ASSERT_TRUE(sameTable(got, done) || cutLanded)
            << "slot 1 reads " << got[0].name << " " << got[0].score << ", last saved "
            << scoresDone;
        table = got;
        next = std::max(namesDone, scoresDone) + 2;
    }

    // Each kill may leave a save's temporary file; one more save of each file clears them.
    IniFileStore store(dir_);
    ASSERT_TRUE(writeNames(store, "Ana", "Bia"));
    ASSERT_EQ(ScoreFile(dir_).add("Ana", next), ScoreAddResult::Entered);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir_)) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    const std::string scores = ScoreFile::kFileName, settings = kSettingsFile;
    EXPECT_EQ(left,
              (std::vector<std::string>{scores, scores + ".lock", settings, settings + ".lock"}));
}

}  // namespace
