// What the device can do to the data files, and what the game must still do afterwards:
// start, draw a playable round, and keep every name and score that was saved before.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/Rounds.h"
#include "core/Text.h"
#include "platform/SeededRandom.h"
#include "platform/Utf8.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileLock.h"
#include "platform/files/IniFileStore.h"
#include "platform/files/ScoreFile.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"
#include "wordbank/Bank.h"
#include "wordbank/RoundDraw.h"
#include "wordbank/SettingsFile.h"

namespace fs = std::filesystem;
using namespace velmora;
using velmora::testing::Harness;

namespace {

void writeRaw(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readRaw(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The round as the board and the keyboard need it: words of the bank's kind, their folded
// answers, the letter count and a hint that is a category of the bank.
void expectPlayable(const GameState& s) {
    const int words = wordsInRound(s.gRodada);
    ASSERT_EQ(s.gLista.size(), static_cast<std::size_t>(words + 2));
    ASSERT_EQ(s.gListaResposta.size(), static_cast<std::size_t>(words));
    bool known = false;
    for (const auto& category : bankCategories()) {
        known = known ||
                (s.gLista[1] == category.name && s.gLista[2] == std::to_string(category.number));
    }
    EXPECT_TRUE(known) << "hint " << s.gLista[1];
    int letters = 0;
    for (int row = 1; row <= words; ++row) {
        const std::string& word = s.gLista[static_cast<std::size_t>(listaIndexOfRow(row))];
        EXPECT_TRUE(isBankWord(word)) << word;
        EXPECT_EQ(s.gListaResposta[static_cast<std::size_t>(row - 1)], retiraAcentos(word));
        letters += static_cast<int>(text::length(word));
    }
    EXPECT_EQ(s.gTotalLetras, letters);
}

struct Names {
    std::string nome1, nome2;
};

Names savedNames(const fs::path& folder) {
    IniFileStore store(folder);
    GameState state;
    loadNames(store, state);
    return {state.gNome1, state.gNome2};
}

// Start-up and a round draw of the band of rodada, as the game does them, without the
// screens: cheap enough to run on thousands of damaged files. The names loaded at start-up.
Names startAndDraw(const fs::path& folder, std::uint64_t seed, int rodada) {
    IniFileStore store(folder);
    seedIfNeeded(store);
    GameState state;
    loadNames(store, state);
    SeededRandom random(seed);
    state.gRodada = rodada;
    state.resetRound();
    drawRound(state, random, store);
    expectPlayable(state);
    return {state.gNome1, state.gNome2};
}

std::vector<ScoreSlot> savedScores(const fs::path& folder) {
    ScoreFile table(folder);
    std::vector<ScoreSlot> slots;
    for (int i = 1; i <= ScoreFile::kSlots && table.slot(i).score > 0; ++i) {
        slots.push_back(table.slot(i));
    }
    return slots;
}

void expectScores(const fs::path& folder, const std::vector<ScoreSlot>& want) {
    const auto got = savedScores(folder);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].name, want[i].name) << "slot " << i + 1;
        EXPECT_EQ(got[i].score, want[i].score) << "slot " << i + 1;
    }
}

// Every key of the bank reads as seeded: a fault must never cost the word bank.
void expectWholeBank(const fs::path& folder) {
    IniFileStore store(folder);
    auto file = store.open(kSettingsFile);
    ASSERT_TRUE(file->hasSection(kBankSection));
    int wrong = 0;
    for (const auto& category : bankCategories()) {
        for (int key = category.firstKey; key <= category.lastKey(); ++key) {
            wrong += file->read(kBankSection, std::to_string(key), "") != seededEntry(key);
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A folder that refuses new files until it is dropped. chmod does not stop root, so for
// root the folder is made immutable instead, which stops root too; where neither holds,
// made() is false and says why.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
        if (::geteuid() == 0) {
            const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags_) == 0) {
                int locked = flags_ | FS_IMMUTABLE_FL;
                immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &locked) == 0;
            }
            if (fd >= 0) ::close(fd);
            if (!immutable_) why_ = "running as root where the folder cannot be made immutable";
        } else {
            chmodded_ = ::chmod(folder_.c_str(), 0555) == 0;
            if (!chmodded_) why_ = "chmod failed";
        }
        if (why_.empty() && writable()) why_ = "this file system lets us write all the same";
    }
    ~ReadOnlyFolder() {
        if (immutable_) {
            const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
            if (fd >= 0) {
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags_);
                ::close(fd);
            }
        }
        if (chmodded_) ::chmod(folder_.c_str(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool made() const { return why_.empty(); }
    const std::string& why() const { return why_; }

  private:
    bool writable() const {
        const fs::path probe = folder_ / "probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }

    fs::path folder_;
    int flags_ = 0;
    bool immutable_ = false;
    bool chmodded_ = false;
    std::string why_;
};

class FileFaults : public velmora::testing::ScratchFolderTest {
  protected:
    fs::path settingsFile() const { return dir_ / kSettingsFile; }
    fs::path scoreFile() const { return dir_ / ScoreFile::kFileName; }
    // Every name in the folder, sorted, so a leftover temporary file shows up.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The two data files and the locks the saves take beside them.
    static std::vector<std::string> dataFilesAndLocks() {
        const std::string scores = ScoreFile::kFileName, settings = kSettingsFile;
        return {scores, scores + ".lock", settings, settings + ".lock"};
    }

    // The folder as a player leaves it: the bank seeded, two names typed, two scores saved.
    void playedBefore() {
        IniFileStore store(dir_);
        seedIfNeeded(store);
        ASSERT_TRUE(writeNames(store, "Ana", "Bia"));
        ScoreFile scores(dir_);
        ASSERT_EQ(scores.add("Ana", 500), ScoreAddResult::Entered);
        ASSERT_EQ(scores.add("Bia", 300), ScoreAddResult::Entered);
    }
    void expectPlayedBeforeKept() {
        const Names names = savedNames(dir_);
        EXPECT_EQ(names.nome1, "Ana");
        EXPECT_EQ(names.nome2, "Bia");
        expectWholeBank(dir_);
        expectScores(dir_, {{"Ana", 500}, {"Bia", 300}});
    }

    // The game started on the folder, through the menu and the players screen (one player
    // typing name) to the wheel screen, whose entry draws the first round.
    std::unique_ptr<Harness> playToTheWheel(const std::string& name, WriteSeam seam = {}) {
        HeadlessOptions options;
        options.dataDir = dir_.string();
        options.writeSeam = std::move(seam);
        auto game = std::make_unique<Harness>(options);
        game->frames(2);
        EXPECT_EQ(game->screen(), "menu");
        game->click("BtnJogar");
        game->answer(name);
        game->click("Btn1Jogador");
        EXPECT_TRUE(game->until("jogo", 300));
        expectPlayable(game->state());
        return game;
    }
};

TEST_F(FileFaults, ReadOnlyDataFolderStillPlaysAndKeepsWhatWasSaved) {
    playedBefore();
    const std::string settingsBefore = readRaw(settingsFile());
    const std::string scoresBefore = readRaw(scoreFile());
    {
        ReadOnlyFolder lock(dir_);
        if (!lock.made()) GTEST_SKIP() << "no read-only folder here: " << lock.why();
        auto game = playToTheWheel("Zé");
        EXPECT_EQ(game->state().gNome1, "Zé");  // this game goes on with the typed name
        EXPECT_EQ(game->services().scores.add("Zé", 900), ScoreAddResult::WriteFailed);
        EXPECT_EQ(game->services().scores.slot(1).name, "Ana");
    }
    EXPECT_EQ(readRaw(settingsFile()), settingsBefore);
    EXPECT_EQ(readRaw(scoreFile()), scoresBefore);
    EXPECT_EQ(entries(), dataFilesAndLocks()) << "a refused save leaves no file behind";
    expectPlayedBeforeKept();
}

TEST_F(FileFaults, FirstStartOnAReadOnlyFolderPlaysFromTheBuiltInBank) {
    {
        ReadOnlyFolder lock(dir_);
        if (!lock.made()) GTEST_SKIP() << "no read-only folder here: " << lock.why();
        auto game = playToTheWheel("");
        EXPECT_EQ(game->state().gNome1, "Jogador 1");
    }
    EXPECT_TRUE(fs::is_empty(dir_));
    auto game = playToTheWheel("");  // writable again: this start seeds
    expectWholeBank(dir_);
}

TEST_F(FileFaults, FolderInPlaceOfADataFileIsLeftAloneAndTheGamePlays) {
    for (const fs::path& taken : {settingsFile(), scoreFile()}) {
        SCOPED_TRACE(taken.filename().string());
        fs::remove_all(dir_);
        fs::create_directories(taken);
        writeRaw(taken / "keep.txt", "not ours");

        auto game = playToTheWheel("Zé");
        if (taken == scoreFile()) {
            EXPECT_EQ(game->services().scores.add("Zé", 900), ScoreAddResult::WriteFailed);
            EXPECT_EQ(game->services().scores.slot(1).score, 0);
        } else {
            EXPECT_EQ(game->state().gNome1, "Zé");
        }
        EXPECT_TRUE(fs::is_directory(taken));
        EXPECT_EQ(readRaw(taken / "keep.txt"), "not ours");
    }
}

// The file cut short by a device that lost power, at every byte: what is gone falls back
// to the seeded bank, the names stay once their lines are whole, and every start draws.
// The offsets are shared out over a few tests so that they can run side by side.
class SettingsFileCut : public FileFaults, public ::testing::WithParamInterface<int> {};
constexpr int kCutShares = 8;

TEST_P(SettingsFileCut, AtEveryByteStillStartsAndDraws) {
    playedBefore();
    const std::string whole = readRaw(settingsFile());
    ASSERT_GT(whole.size(), 10000u);
    const std::size_t namesWhole = whole.rfind("Bia") + 3;
    for (std::size_t cut = static_cast<std::size_t>(GetParam()); cut <= whole.size();
         cut += kCutShares) {
        writeRaw(settingsFile(), whole.substr(0, cut));
        const Names names = startAndDraw(dir_, cut, static_cast<int>(cut % 3) * 5);
        if (cut >= namesWhole) {
            EXPECT_EQ(names.nome1, "Ana");
            EXPECT_EQ(names.nome2, "Bia");
        }
        if (HasFailure()) {
            ADD_FAILURE() << "first failing cut at byte " << cut << " of " << whole.size();
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, SettingsFileCut, ::testing::Range(0, kCutShares));

TEST_F(FileFaults, ScoreFileCutAtEveryByteKeepsTheWholeSlotsAndSavesAgain) {
    playedBefore();
    ScoreFile more(dir_);
    for (int i = 1; i <= 8; ++i) more.add("Jogador " + std::to_string(i), 100 + i);
    const std::string whole = readRaw(scoreFile());
    const auto all = savedScores(dir_);
    ASSERT_EQ(all.size(), 10u);

    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        writeRaw(scoreFile(), whole.substr(0, cut));
        // Each slot left reads as it was saved, as empty, or, on the line that was cut, as
        // the digits that survived; never as another slot's score.
        ScoreFile table(dir_);
        for (int i = 1; i <= ScoreFile::kSlots; ++i) {
            const ScoreSlot s = table.slot(i);
            if (s.score == 0) continue;
            EXPECT_TRUE(std::to_string(all[i - 1].score).starts_with(std::to_string(s.score)))
                << "slot " << i << " reads " << s.score;
            EXPECT_TRUE(all[i - 1].name.starts_with(s.name)) << "slot " << i;
        }
        // A save over the damage ranks what is left and the new score, best first.
        ASSERT_EQ(table.add("Nova", 1000), ScoreAddResult::Entered);
        const auto after = savedScores(dir_);
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after[0].name, "Nova");
        for (std::size_t i = 1; i < after.size(); ++i) {
            EXPECT_GE(after[i - 1].score, after[i].score);
        }
        if (::testing::Test::HasFailure()) break;
    }
}

TEST_F(FileFaults, RandomBytesInEitherFileStillStartAndSave) {
    std::mt19937_64 bytes(7);
    for (const std::size_t size : {1u, 17u, 512u, 4096u, 70000u}) {
        SCOPED_TRACE("size " + std::to_string(size));
        std::string noise(size, '\0');
        for (char& c : noise) c = static_cast<char>(bytes() & 0xFF);
        writeRaw(settingsFile(), noise);
        writeRaw(scoreFile(), noise);

        auto game = playToTheWheel("Zé");
        EXPECT_EQ(game->services().scores.add("Zé", 900), ScoreAddResult::Entered);
        EXPECT_EQ(savedNames(dir_).nome1, "Zé");
        EXPECT_EQ(savedScores(dir_).front().name, "Zé");
        game.reset();
        fs::remove(settingsFile());
        fs::remove(scoreFile());
    }
}

// text (UTF-8) as an editor saves it in UTF-16, byte order mark first.
std::string utf16(const std::string& text, bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    const auto unit = [&](char32_t u) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += little ? lo : hi;
        out += little ? hi : lo;
    };
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Decoded d = utf8::decodeAt(text, at);
        at += d.size;
        if (d.code >= 0x10000) {
            unit(0xD800 + ((d.code - 0x10000) >> 10));
            unit(0xDC00 + ((d.code - 0x10000) & 0x3FF));
        } else {
            unit(d.code);
        }
    }
    return out;
}

// Files that went through another editor or another system: same bank, same names, and
// a save of the names keeps the bank.
TEST_F(FileFaults, ByteOrderMarkAndCrlfLineEndsReadAsThePlainFile) {
    playedBefore();
    const std::string plain = readRaw(settingsFile());
    std::string crlf;
    for (const char c : plain) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    const struct {
        const char* label;
        std::string content;
    } cases[] = {
        {"byte order mark", "\xEF\xBB\xBF" + plain},
        {"CRLF", crlf},
        {"byte order mark and CRLF", "\xEF\xBB\xBF" + crlf},
        {"UTF-16, little endian", utf16(plain, true)},
        {"UTF-16, big endian", utf16(plain, false)},
        {"UTF-16, little endian, CRLF", utf16(crlf, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        writeRaw(settingsFile(), c.content);
        const Names loaded = startAndDraw(dir_, 1, 0);
        EXPECT_EQ(loaded.nome1, "Ana");
        EXPECT_EQ(loaded.nome2, "Bia");
        auto game = playToTheWheel("");
        EXPECT_TRUE(readRaw(settingsFile()) == c.content) << "a start rewrites nothing";
        expectWholeBank(dir_);

        IniFileStore store(dir_);
        EXPECT_TRUE(writeNames(store, "Cris", "Duda"));
        const Names names = savedNames(dir_);
        EXPECT_EQ(names.nome1, "Cris");
        EXPECT_EQ(names.nome2, "Duda");
        expectWholeBank(dir_);
        // Saved as the game writes every file: UTF-8, one copy of the bank.
        const std::string saved = readRaw(settingsFile());
        EXPECT_TRUE(saved.starts_with("[Settings]") || saved.starts_with("\xEF\xBB\xBF[Settings]"))
            << saved.substr(0, 20);
        EXPECT_LT(saved.size(), plain.size() + 100);
    }
}

TEST_F(FileFaults, TenMegabyteFilesStartAndKeepTheBank) {
    playedBefore();
    const std::string plain = readRaw(settingsFile());
    const std::size_t tenMegabytes = 10u * 1024u * 1024u;
    std::string junkLines;
    while (junkLines.size() < tenMegabytes) junkLines += "lixo = " + std::string(60, 'x') + "\n";
    const struct {
        const char* label;
        std::string content;
    } cases[] = {
        {"junk lines after the bank", plain + "[Lixo]\n" + junkLines},
        {"a name of ten megabytes",
         plain + "[Nomes]\n1 = " + std::string(tenMegabytes, 'A') + "\n2 = Bia\n"},
        {"one line of ten megabytes", std::string(tenMegabytes, 'z')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        writeRaw(settingsFile(), c.content);
        auto game = playToTheWheel("Zé");
        EXPECT_EQ(savedNames(dir_).nome1, "Zé");
        expectWholeBank(dir_);
    }
}

// A full disk from the first byte of every save of a whole game: start-up, the names, the
// score. The game plays on and the files keep what they held.
TEST_F(FileFaults, FullDiskDuringAGameLosesNothingSaved) {
    playedBefore();
    const std::string settingsBefore = readRaw(settingsFile());
    const std::string scoresBefore = readRaw(scoreFile());
    auto failures = std::make_shared<int>(0);
    WriteSeam full;
    full.write = [failures](int, const void*, std::size_t) -> ssize_t {
        ++*failures;
        errno = ENOSPC;
        return -1;
    };

    auto game = playToTheWheel("Zé", full);
    EXPECT_GT(*failures, 0) << "the typed name was saved through the seam";
    EXPECT_EQ(game->services().scores.add("Zé", 900), ScoreAddResult::WriteFailed);
    EXPECT_EQ(game->services().scores.slot(1).name, "Ana");
    EXPECT_EQ(readRaw(settingsFile()), settingsBefore);
    EXPECT_EQ(readRaw(scoreFile()), scoresBefore);
    EXPECT_EQ(entries(), dataFilesAndLocks());
    game.reset();
    expectPlayedBeforeKept();
}

// Every way a name save can fail: the player is told once, this game goes on with the
// typed names, and the file keeps the names it held.
TEST_F(FileFaults, NameThatCannotBeKeptIsToldAndPlayedThisRun) {
    const auto failing = [](std::function<void(WriteSeam&)> set) {
        WriteSeam seam;
        set(seam);
        return seam;
    };
    const auto refuse = [](int error) {
        return [error](auto&&...) -> int {
            errno = error;
            return -1;
        };
    };
    const fs::path lock = fs::path(kSettingsFile).concat(".lock");
    const struct {
        const char* label;
        // Puts the fault in place; what it returns is held until the game is over.
        // skip is set where this machine cannot put that fault in place.
        std::function<std::shared_ptr<void>(const fs::path& dir, std::string& skip)> fault;
        WriteSeam seam;
        int players;
    } cases[] = {
        {"read-only folder",
         [](const fs::path& dir, std::string& skip) {
             auto folder = std::make_shared<ReadOnlyFolder>(dir);
             skip = folder->why();
             return folder;
         },
         {},
         1},
        {"lock kept by another copy",
         [lock](const fs::path& dir, std::string&) {
             return std::make_shared<std::optional<FileLock>>(FileLock::take(dir / lock));
         },
         {},
         2},
        {"lock is a link",
         [lock](const fs::path& dir, std::string&) {
             fs::remove(dir / lock);
             fs::create_symlink("elsewhere", dir / lock);
             return nullptr;
         },
         {},
         1},
        {"lock is a folder",
         [lock](const fs::path& dir, std::string&) {
             fs::remove(dir / lock);
             fs::create_directory(dir / lock);
             return nullptr;
         },
         {},
         2},
        {"lock is a FIFO",
         [lock](const fs::path& dir, std::string&) {
             fs::remove(dir / lock);
             EXPECT_EQ(::mkfifo((dir / lock).c_str(), 0666), 0);
             return nullptr;
         },
         {},
         1},
        {"write fails", {}, failing([&](WriteSeam& s) { s.write = refuse(EIO); }), 1},
        {"disk full", {}, failing([&](WriteSeam& s) { s.write = refuse(ENOSPC); }), 2},
        {"fsync fails", {}, failing([&](WriteSeam& s) { s.fsync = refuse(EIO); }), 1},
        {"close fails", {}, failing([&](WriteSeam& s) { s.close = refuse(EDQUOT); }), 2},
        {"rename fails", {}, failing([&](WriteSeam& s) { s.rename = refuse(EXDEV); }), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        playedBefore();
        const std::string before = readRaw(settingsFile());
        {
            std::string skip;
            const std::shared_ptr<void> fault = c.fault ? c.fault(dir_, skip) : nullptr;
            if (!skip.empty()) {
                std::cout << "[ skipped  ] " << c.label << ": " << skip << "\n";
                continue;
            }
            HeadlessOptions options;
            options.dataDir = dir_.string();
            options.writeSeam = c.seam;
            Harness game(options);
            game.frames(2);
            game.click("BtnJogar");
            if (c.players == 1) {
                game.answer("Zé");
                game.click("Btn1Jogador");
            } else {
                game.answer("Zé");
                game.answer("Lu");
                game.click("Btn2Jogadores");
            }
            ASSERT_TRUE(game.until("jogo", 300));
            const std::string told =
                c.players == 1
                    ? "Não foi possível salvar o nome. Ele vale só para esta partida."
                    : "Não foi possível salvar os nomes. Eles valem só para esta partida.";
            EXPECT_EQ(Harness::count(game.events(), "\"text\":\"" + told + "\""), 1);
            EXPECT_EQ(Harness::count(game.events(), "\"kind\":\"message\""), 1);
            EXPECT_EQ(game.state().gNome1, "Zé");
            if (c.players == 2) {
                EXPECT_EQ(game.state().gNome2, "Lu");
            }
        }
        EXPECT_TRUE(readRaw(settingsFile()) == before) << "the settings file changed";
        const Names names = savedNames(dir_);
        EXPECT_EQ(names.nome1, "Ana");
        EXPECT_EQ(names.nome2, "Bia");
    }
}

// The same games on a sound folder say nothing: a saved name is no news.
TEST_F(FileFaults, SavedNamesAreNotToldAbout) {
    for (const int players : {1, 2}) {
        SCOPED_TRACE(players);
        HeadlessOptions options;
        options.dataDir = dir_.string();
        Harness game(options);
        game.frames(2);
        game.click("BtnJogar");
        game.answer("Zé");
        game.answer("Lu");
        game.click(players == 1 ? "Btn1Jogador" : "Btn2Jogadores");
        ASSERT_TRUE(game.until("jogo", 300));
        EXPECT_EQ(Harness::count(game.events(), "\"kind\":\"message\""), 0);
        EXPECT_EQ(savedNames(dir_).nome1, "Zé");
    }
}

TEST_F(FileFaults, FullDiskAtTheFirstStartSeedsAtTheNextOne) {
    WriteSeam full;
    full.write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    {
        auto game = playToTheWheel("", full);
        EXPECT_EQ(game->state().gNome1, "Jogador 1");
    }
    // The lock beside the settings file is all the failed saves leave.
    EXPECT_EQ(entries(), std::vector<std::string>{std::string(kSettingsFile) + ".lock"});
    auto game = playToTheWheel("");
    expectWholeBank(dir_);
}

// Draws the category of v, then the keys given, in order.
class FixedDraws : public Random {
  public:
    explicit FixedDraws(std::vector<int> values) : values_(std::move(values)) {}
    void reseed() override {}
    int irandom(int lo, int hi) override {
        const int v = next_ < values_.size() ? values_[next_++] : lo;
        return std::clamp(v, lo, hi);
    }

  private:
    std::vector<int> values_;
    std::size_t next_ = 0;
};

// Entries edited by hand under key 3, of the run of "Casa": only a bank word with the run's
// own category stays; anything else is the seeded entry, so the board's hint is always a
// category of the bank.
TEST_F(FileFaults, HandEditedEntryOfAnotherCategoryFallsBackToTheSeededOne) {
    const TextList seeded = Split(seededEntry(3), "|", false);
    const struct {
        std::string entry;
        TextList drawn;
    } cases[] = {
        {"GATO|Casa|1", {"GATO", "Casa", "1"}},
        {"GATO|Animal|3", seeded},
        {"GATO|Casa|2", seeded},
        {"GATO|casa|1", seeded},
        {"GATO|Casa|01", seeded},
        {"GATO|Casa |1", seeded},
        {"GATO|" + std::string(5000, 'H') + "|1", seeded},
        {"GATO|Ca\xC3sa|1", seeded},
    };
    playedBefore();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.substr(0, 40));
        IniFileStore store(dir_);
        {
            auto file = store.open(kSettingsFile);
            file->write(kBankSection, "3", c.entry);
            ASSERT_TRUE(file->close());
        }
        FixedDraws draws({1, 3});
        GameState state;
        state.gRodada = 10;
        state.resetRound();
        drawRound(state, draws, store);
        EXPECT_EQ(state.gLista, c.drawn);
        expectPlayable(state);
    }
}

TEST_F(FileFaults, TemporaryFilesOfProcessesThatAreGoneGoAtTheNextSave) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string gone = std::to_string(child);
    const std::string self = std::to_string(::getpid());
    const std::string settings = kSettingsFile;
    const std::vector<std::string> stale = {settings + ".tmp-" + gone + "-0",
                                            settings + ".tmp-" + gone + "-17"};
    const std::vector<std::string> kept = {
        settings + ".tmp-" + self + "-999",  // this process may be saving it now
        settings + ".tmp-1-0",               // a process that is alive
        settings + ".tmp-" + gone,           // not a name the game gives
        settings + ".tmp-x-0",
        std::string(ScoreFile::kFileName) + ".tmp-" + gone + "-0",  // another file's
        "notas.txt",
    };
    for (const auto& name : stale) writeRaw(dir_ / name, "half a save");
    for (const auto& name : kept) writeRaw(dir_ / name, "keep");

    IniFileStore store(dir_);
    seedIfNeeded(store);
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
    for (const auto& name : kept) EXPECT_EQ(readRaw(dir_ / name), "keep") << name;
    expectWholeBank(dir_);
}

TEST_F(FileFaults, ControlCharactersInSavedNamesNeverReachTheScreenOrTheNextSave) {
    writeRaw(scoreFile(),
             "[Placar]\nnome1 = An\x01"
             "a\x7F\nponto1 = 1\npontos1 = 500\n");
    ScoreFile table(dir_);
    EXPECT_EQ(table.slot(1).name, "Ana");
    ASSERT_EQ(table.add("Bia", 300), ScoreAddResult::Entered);
    EXPECT_EQ(table.slot(1).name, "Ana");
    expectScores(dir_, {{"Ana", 500}, {"Bia", 300}});
}

// Runs work in a process that may not read a file of mode 000, and returns its status: this
// process's own child, made the "nobody" user when the tests run as root (whom no mode
// stops). The folder is opened to that user, so that a rename into it would go through.
int inAPlayersProcess(const fs::path& folder, const std::function<int()>& work) {
    if (::geteuid() == 0) fs::permissions(folder, fs::perms::all);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(100);
        }
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A comment long enough to take a file past the size limit.
std::string oversizedComment() {
    return "; " + std::string(kMaxDataFileBytes + 1024 * 1024, '#') + "\n";
}

// The folder of playedBefore() with ten scores on the table.
void tenScores(const fs::path& folder) {
    ScoreFile table(folder);
    for (int i = 1; i <= 8; ++i) table.add("Jogador " + std::to_string(i), 100 + i);
}

TEST_F(FileFaults, ScoreFileWithoutReadPermissionIsNeverReplaced) {
    playedBefore();
    tenScores(dir_);
    const std::string before = readRaw(scoreFile());
    fs::permissions(scoreFile(), fs::perms::none);
    const int status = inAPlayersProcess(dir_, [this] {
        ScoreFile table(dir_);
        return table.add("Zé", 900) == ScoreAddResult::WriteFailed ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "the save was reported done";
    fs::permissions(scoreFile(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readRaw(scoreFile()), before);
    EXPECT_EQ(savedScores(dir_).size(), 10u);
}

TEST_F(FileFaults, SettingsFileWithoutReadPermissionIsNeverSeededAgain) {
    playedBefore();
    const std::string before = readRaw(settingsFile());
    fs::permissions(settingsFile(), fs::perms::none);
    const int status = inAPlayersProcess(dir_, [this] {
        IniFileStore store(dir_);
        seedIfNeeded(store);
        return writeNames(store, "Zé", "Lu") ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
    fs::permissions(settingsFile(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readRaw(settingsFile()), before);
}

// A whole table and a comment that takes the file past the limit: the table is shown as it
// stands, and a save fails rather than keep only what was read.
TEST_F(FileFaults, ScoreFileOverTheSizeLimitShowsItsTableAndIsNeverReplaced) {
    playedBefore();
    tenScores(dir_);
    const auto scores = savedScores(dir_);
    {
        std::ofstream out(scoreFile(), std::ios::app | std::ios::binary);
        out << oversizedComment();
    }
    const auto size = fs::file_size(scoreFile());
    auto game = playToTheWheel("Zé");
    ScoreTable& table = game->services().scores;
    for (int i = 1; i <= ScoreFile::kSlots; ++i) {
        EXPECT_EQ(table.slot(i).name, scores[i - 1].name) << "slot " << i;
        EXPECT_EQ(table.slot(i).score, scores[i - 1].score) << "slot " << i;
    }
    EXPECT_EQ(table.add("Zé", 900), ScoreAddResult::WriteFailed);
    EXPECT_EQ(fs::file_size(scoreFile()), size);
    EXPECT_EQ(table.slot(1).name, "Ana");
}

// A bank of the player's own and the names, then a comment past the limit: the game plays
// from what it read, the built-in bank where that is not usable, and writes nothing.
TEST_F(FileFaults, SettingsFileOverTheSizeLimitPlaysAndIsNeverSeededAgain) {
    playedBefore();
    {
        IniFileStore store(dir_);
        auto file = store.open(kSettingsFile);
        file->write(kBankSection, "3", "GATO|Casa|1");
        ASSERT_TRUE(file->close());
        std::ofstream out(settingsFile(), std::ios::app | std::ios::binary);
        out << oversizedComment();
    }
    const std::string before = readRaw(settingsFile());
    const Names loaded = startAndDraw(dir_, 5, 0);
    EXPECT_EQ(loaded.nome1, "Ana");
    EXPECT_EQ(loaded.nome2, "Bia");
    {
        IniFileStore store(dir_);
        EXPECT_EQ(store.open(kSettingsFile)->read(kBankSection, "3", ""), "GATO|Casa|1");
    }
    auto game = playToTheWheel("Zé");
    EXPECT_EQ(game->state().gNome1, "Zé");
    EXPECT_TRUE(readRaw(settingsFile()) == before) << "the file was written";
}

// A NUL byte hides nothing: what follows it is read, shown and kept by the next save.
TEST_F(FileFaults, NulByteInTheScoreFileHidesNoSlot) {
    playedBefore();
    tenScores(dir_);
    const auto scores = savedScores(dir_);
    std::string content = readRaw(scoreFile());
    const auto at = content.find("Jogador 8");
    ASSERT_NE(at, std::string::npos);
    content[at + 3] = '\0';  // in the name of slot 3
    writeRaw(scoreFile(), content);

    ScoreFile table(dir_);
    int shown = 0;
    for (int i = 1; i <= ScoreFile::kSlots; ++i) shown += table.slot(i).score > 0;
    EXPECT_EQ(shown, 10);
    EXPECT_EQ(table.slot(3).score, scores[2].score);
    EXPECT_EQ(table.slot(3).name, "Jog\uFFFDdor 8");
    ASSERT_EQ(table.add("Nova", 1000), ScoreAddResult::Entered);
    const auto after = savedScores(dir_);
    ASSERT_EQ(after.size(), 10u);
    EXPECT_EQ(after[0].name, "Nova");
    for (std::size_t i = 1; i < after.size(); ++i) {
        EXPECT_EQ(after[i].score, scores[i - 1].score) << "slot " << i + 1;
    }
}

TEST_F(FileFaults, NulByteInTheSettingsFileCostsOnlyItsOwnLine) {
    playedBefore();
    std::string content = readRaw(settingsFile());
    const std::string damaged = "\n3 = ";
    const auto at = content.find(damaged);
    ASSERT_NE(at, std::string::npos);
    content[at + damaged.size() + 1] = '\0';  // inside the entry of key 3
    writeRaw(settingsFile(), content);

    const Names loaded = startAndDraw(dir_, 3, 0);
    EXPECT_EQ(loaded.nome1, "Ana");
    EXPECT_EQ(loaded.nome2, "Bia");
    IniFileStore store(dir_);
    ASSERT_TRUE(writeName1(store, "Zé"));
    const Names saved = savedNames(dir_);
    EXPECT_EQ(saved.nome1, "Zé");
    EXPECT_EQ(saved.nome2, "Bia");
    auto file = store.open(kSettingsFile);
    int kept = 0, entries = 0;
    for (const auto& category : bankCategories()) {
        for (int key = category.firstKey; key <= category.lastKey(); ++key) {
            ++entries;
            kept += file->read(kBankSection, std::to_string(key), "") == seededEntry(key);
        }
    }
    EXPECT_EQ(kept, entries - 1) << "every entry but the damaged one";
}

// A FIFO that the player may only read, where the lock files go: opening it to read waits
// for a writer that never comes. The first start and a name save must both give up at
// once; alarm() ends a child that waits.
TEST_F(FileFaults, LockFileThatIsAFifoFailsInBoundedTime) {
    const struct {
        const char* label;
        bool seeded;
    } cases[] = {{"first start", false}, {"name save", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (c.seeded) playedBefore();
        const fs::path lock = fs::path(settingsFile()).concat(".lock");
        fs::remove(lock);
        ASSERT_EQ(::mkfifo(lock.c_str(), 0444), 0);
        const int status = inAPlayersProcess(dir_, [this, seeded = c.seeded] {
            ::alarm(20);
            IniFileStore store(dir_);
            seedIfNeeded(store);
            if (seeded) return writeName1(store, "Zé") ? 1 : 0;
            auto file = store.open(kSettingsFile);
            return file->hasSection(kBankSection) ? 2 : 0;
        });
        EXPECT_EQ(status, 0) << "-1: the save waited on the FIFO";
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(lock)));
        if (c.seeded) {
            EXPECT_EQ(savedNames(dir_).nome1, "Ana");
        }
    }
}

// A data folder that anyone may write to, as /tmp, where another user may plant a data file
// as a link to a file of the player's. A link is followed only where the system's
// protected_symlinks rule would: the player's own, the folder owner's, or in a folder that
// is not sticky and open to all. Otherwise the save fails and the file it points to stays.
TEST_F(FileFaults, LinksPlantedInASharedFolderAreNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a link of another user's needs root";
    constexpr uid_t kOther = 65534;
    const struct {
        const char* label;
        fs::perms folderMode;
        uid_t folderOwner, linkOwner;
        bool followed;
    } cases[] = {
        {"another user's link in a sticky folder open to all", fs::perms(01777), 0, kOther, false},
        {"the player's own link there", fs::perms(01777), 0, 0, true},
        {"the folder owner's link there", fs::perms(01777), kOther, kOther, true},
        {"another user's link in a folder that is not sticky", fs::perms(0777), 0, kOther, true},
        {"another user's link in a sticky folder only its owner writes", fs::perms(01755), 0,
         kOther, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "shared");
        const fs::path shared = dir_ / "shared";
        const fs::path victim = dir_ / "victim.ini";
        const fs::path victimNames = dir_ / "names.ini";
        writeRaw(victim, "precious\n");
        writeRaw(victimNames, "[Nomes]\n1 = Ana\n");
        const fs::path scores = shared / ScoreFile::kFileName;
        const fs::path settings = shared / kSettingsFile;
        fs::create_symlink(victim, scores);
        fs::create_symlink(victimNames, settings);
        ASSERT_EQ(::lchown(scores.c_str(), c.linkOwner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::lchown(settings.c_str(), c.linkOwner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, static_cast<gid_t>(-1)), 0);
        fs::permissions(shared, c.folderMode);

        ScoreFile table(shared);
        const ScoreAddResult added = table.add("Zé", 900);
        IniFileStore store(shared);
        const bool named = writeName1(store, "Zé");
        EXPECT_TRUE(fs::is_symlink(scores));
        EXPECT_TRUE(fs::is_symlink(settings));
        if (c.followed) {
            EXPECT_EQ(added, ScoreAddResult::Entered);
            EXPECT_TRUE(named);
            EXPECT_EQ(savedScores(shared).front().name, "Zé");
            EXPECT_EQ(savedNames(shared).nome1, "Zé");
        } else {
            EXPECT_EQ(added, ScoreAddResult::WriteFailed);
            EXPECT_FALSE(named);
            EXPECT_EQ(readRaw(victim), "precious\n");
            EXPECT_EQ(readRaw(victimNames), "[Nomes]\n1 = Ana\n");
            EXPECT_EQ(table.slot(1).score, 0) << "nothing of the planted file is shown";
        }
        fs::permissions(shared, fs::perms(0755));
    }
}

// A score table saved in UTF-16 by an editor: every slot shown, and a save keeps them all.
TEST_F(FileFaults, ScoreFileInUtf16ShowsItsSlotsAndSavesThemAgain) {
    playedBefore();
    tenScores(dir_);
    const auto scores = savedScores(dir_);
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "little endian" : "big endian");
        std::string plain = readRaw(scoreFile());
        const auto at = plain.find("Jogador 8");
        ASSERT_NE(at, std::string::npos);
        // A character beyond U+FFFF (a surrogate pair in UTF-16) beside one of two bytes: the
        // pair is read as the one character it is, which a name then leaves out as the
        // fonts cannot draw it (a pair read apart would leave two U+FFFD in its place).
        plain.replace(at, 9, "J\xCE\xA9gad\xF0\x9F\x98\x80r 8");
        writeRaw(scoreFile(), utf16(plain, little));
        ScoreFile table(dir_);
        for (int i = 1; i <= ScoreFile::kSlots; ++i) {
            EXPECT_EQ(table.slot(i).score, scores[i - 1].score) << "slot " << i;
        }
        EXPECT_EQ(table.slot(3).name, "J\xCE\xA9gadr 8");
        ASSERT_EQ(table.add("Nova", 1000), ScoreAddResult::Entered);
        const auto after = savedScores(dir_);
        ASSERT_EQ(after.size(), 10u);
        EXPECT_EQ(after[0].name, "Nova");
        EXPECT_EQ(after[3].name, "J\xCE\xA9gadr 8");
        EXPECT_TRUE(readRaw(scoreFile()).starts_with("[Placar]"));
        fs::remove(scoreFile());
        playedBefore();
        tenScores(dir_);
    }
}

}  // namespace
