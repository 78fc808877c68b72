/*
 * Exercises file saving and loading on real files in a scratch folder, from the atomic write up
 * through INI sessions to the high-score table built on the same folder. Disk errors are produced
 * by replacing single system calls in a WriteSeam, which is handed to the atomic write, the store
 * or the score table. Most tests lay down raw bytes, act through the code under test, then compare
 * raw bytes, folder names or what a newly opened session or table reads. Sessions must be closed
 * before their changes are looked for on disk, and the result of that close tells whether the save
 * worked.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/AtomicFile.h"
#include "platform/files/IniFileStore.h"
#include "platform/files/ScoreFile.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

// The tests count on dir_ starting out empty: several compare the complete list of names in it, or
// expect that a file does not exist.
class FilesTest : public velmora::testing::ScratchFolderTest {
  protected:
    // Goes around the code under test, so a test controls the exact bytes. The stream is closed on
    // return, so the content is in the file before the next step reads it.
    static void writeRaw(const fs::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // A file that can't be opened gives an empty string, so comparing with non-empty old content
    // also catches a file that was deleted.
    static std::string readRaw(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every name in the folder, so a leftover temporary file shows up.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        // Directory iteration has no defined order; sorting lets tests compare against a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Hooks that fail the way a real disk does. Each returns a fresh seam with its own state.
struct FailingSeam {
    const char* label;
    // A factory and not a ready seam, because some hooks count their calls: a seam used twice
    // would start its second run with the count of the first.
    std::function<WriteSeam()> make;
};

// Nothing reaches the disk here, so a failed save can at most leave an empty temporary file
// behind.
WriteSeam diskFullAtOnce() {
    WriteSeam seam;
    seam.write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    return seam;
}

// The first call really writes up to 5 bytes and the later ones fail, so the save has to give up
// with part of the content already on disk.
WriteSeam shortWriteThenFull() {
    // The count is shared through a pointer, so copies of the hook go on counting together and
    // don't each allow a first write of their own.
    auto calls = std::make_shared<int>(0);
    WriteSeam seam;
    seam.write = [calls](int fd, const void* buf, std::size_t len) -> ssize_t {
        if ((*calls)++ == 0) return ::write(fd, buf, len < 5 ? len : 5);
        errno = ENOSPC;
        return -1;
    };
    return seam;
}

const std::vector<FailingSeam>& failingSeams() {
    static const std::vector<FailingSeam> cases = {
        {"disk full on the first write", diskFullAtOnce},
        {"short write, then disk full", shortWriteThenFull},
        {"write accepts nothing",
         [] {
             WriteSeam seam;
             // Returns 0 without an error and without setting errno. A write loop that stops on
             // negative results alone would spin here forever.
             seam.write = [](int, const void*, std::size_t) -> ssize_t { return 0; };
             return seam;
         }},
        {"fsync fails",
         [] {
             WriteSeam seam;
             // All the bytes were accepted before this fails, so success can't be judged from the
             // writes alone.
             seam.fsync = [](int) {
                 errno = EIO;
                 return -1;
             };
             return seam;
         }},
        {"close reports a lost write",
         [] {
             WriteSeam seam;
             // Closes the real descriptor before reporting the error, so the test run leaks none.
             // The failure comes after writing went well, which is why the result of close has to
             // be checked too.
             seam.close = [](int fd) {
                 ::close(fd);
                 errno = EDQUOT;
                 return -1;
             };
             return seam;
         }},
        {"rename fails",
         [] {
             WriteSeam seam;
             // Fails at the last step, when the temporary file is complete. The old file must stay
             // in place and the finished temporary must still be removed.
             seam.rename = [](const char*, const char*) {
                 errno = EXDEV;
                 return -1;
             };
             return seam;
         }},
    };
    return cases;
}

// --- atomic writes and whole-file reads ---

TEST_F(FilesTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    const fs::path file = dir_ / "a.ini";
    // The old text is longer than the new one, so writing in place without truncating would leave
    // its tail behind and fail the comparison.
    writeRaw(file, "velho conteúdo, bem mais comprido que o novo\n");
    ASSERT_TRUE(writeFileAtomically(file, "novo"));
    EXPECT_EQ(readRaw(file), "novo");
    EXPECT_EQ(entries(), std::vector<std::string>{"a.ini"});
}

TEST_F(FilesTest, AtomicWriteFinishesThroughShortWritesAndInterruptions) {
    const fs::path file = dir_ / "a.ini";
    std::string content;
    // Makes 4890 bytes: 10 lines of 8, 90 of 9 and 400 of 10. At 7 bytes a call that takes at
    // least 699 successful writes, so a mistake in advancing the buffer shows up.
    for (int i = 0; i < 500; ++i) content += "linha " + std::to_string(i) + "\n";
    auto calls = std::make_shared<int>(0);
    WriteSeam seam;
    seam.write = [calls](int fd, const void* buf, std::size_t len) -> ssize_t {
        // Calls 0, 3, 6 and so on are interrupted, the first one included; the two between them
        // write up to 7 bytes each. An interruption must lead to a retry from the same position,
        // not to a failure or a skipped piece.
        if ((*calls)++ % 3 == 0) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, buf, len < 7 ? len : 7);
    };
    ASSERT_TRUE(writeFileAtomically(file, content, seam));
    EXPECT_EQ(readRaw(file), content);
}

TEST_F(FilesTest, FailedAtomicWriteKeepsOldFileByteForByte) {
    const std::string old = "[Geral]\nnome = Ana\nsom = 1\n";
    for (const auto& c : failingSeams()) {
        SCOPED_TRACE(c.label);
        const fs::path file = dir_ / "a.ini";
        // Restored for each case, so a seam that did damage the file can't make the following
        // cases fail as well.
        writeRaw(file, old);
        EXPECT_FALSE(writeFileAtomically(file, std::string(4096, 'x'), c.make()));
        EXPECT_EQ(readRaw(file), old);
        // The exact list proves that the temporary file is gone on every failure path, whichever
        // step failed.
        EXPECT_EQ(entries(), std::vector<std::string>{"a.ini"});
    }
}

// A player who keeps the game's files elsewhere and links them into the data folder keeps
// the link: the save lands in the file it points to, and nothing is left in either folder.
TEST_F(FilesTest, SaveThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink) {
    const fs::path elsewhere = dir_ / "elsewhere";
    const fs::path data = dir_ / "data";
    const struct {
        const char* label;
        // Links are created in this order, so the first may point to one that doesn't exist yet.
        // That works because creating a symbolic link doesn't require its target.
        std::vector<std::pair<fs::path, fs::path>> links;  // link, what it points to
        fs::path target;
    } cases[] = {
        {"absolute link", {{data / "a.ini", elsewhere / "a.ini"}}, elsewhere / "a.ini"},
        {"relative link", {{data / "a.ini", "../elsewhere/a.ini"}}, elsewhere / "a.ini"},
        {"link to a link",
         {{data / "a.ini", data / "b.ini"}, {data / "b.ini", elsewhere / "a.ini"}},
         elsewhere / "a.ini"},
        {"link to a file not made yet",
         {{data / "a.ini", elsewhere / "new.ini"}},
         elsewhere / "new.ini"},
    };
    // The relative case must be resolved from the folder holding the link, not from the working
    // directory. In the last case the target is absent, so the save has to create new.ini where
    // the link points.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(elsewhere);
        fs::remove_all(data);
        fs::create_directories(elsewhere);
        fs::create_directories(data);
        // Present in all cases, but in the last one no link leads to it; there the session starts
        // empty.
        writeRaw(elsewhere / "a.ini", "[Nomes]\n1 = Ana\n");
        for (const auto& [link, to] : c.links) fs::create_symlink(to, link);

        IniFileStore store(data);
        auto s = store.open("a.ini");
        s->write("Nomes", "2", "Bia");
        ASSERT_TRUE(s->close());

        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(link)) << link;
            // Compares the stored link text, so turning a relative link into an absolute one, or
            // shortening a chain of two links, would fail too.
            EXPECT_EQ(fs::read_symlink(link), to);
        }
        EXPECT_EQ(store.open("a.ini")->read("Nomes", "2", ""), "Bia");
        EXPECT_NE(readRaw(c.target).find("Bia"), std::string::npos) << "the target was saved";
        // Looks for temporary names instead of comparing the complete list, since a save also
        // leaves a lock file next to the data.
        for (const auto& folder : {data, elsewhere}) {
            for (const auto& e : fs::directory_iterator(folder)) {
                EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << e.path();
            }
        }
    }
}

TEST_F(FilesTest, SaveKeepsTheModeOfTheFileItReplaces) {
    // The modes are 0600, 0640 and 0774. The last one has group write, which a common umask of 022
    // would strip from a newly created file (0774 becomes 0754), so the mode has to be set
    // explicitly on the replacement.
    for (const auto mode : {fs::perms::owner_read | fs::perms::owner_write,
                            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                            fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read}) {
        SCOPED_TRACE(static_cast<int>(mode));
        writeRaw(dir_ / ScoreFile::kFileName, "[Placar]\nnome1 = Ana\npontos1 = 500\n");
        fs::permissions(dir_ / ScoreFile::kFileName, mode);
        // 300 ranks below the 500 already there but still enters, which forces a real save and so
        // a replaced file.
        ASSERT_EQ(ScoreFile(dir_).add("Bia", 300), ScoreAddResult::Entered);
        EXPECT_EQ(fs::status(dir_ / ScoreFile::kFileName).permissions(), mode);
    }
    // A set-user-ID bit is not carried over into a file the game makes.
    fs::permissions(dir_ / ScoreFile::kFileName,
                    fs::perms::set_uid | fs::perms::owner_read | fs::perms::owner_write);
    // The table now holds 500 and 300 from the last round, so 200 takes the third slot and the
    // file is written again.
    ASSERT_EQ(ScoreFile(dir_).add("Cris", 200), ScoreAddResult::Entered);
    EXPECT_EQ(fs::status(dir_ / ScoreFile::kFileName).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FilesTest, ReadFileTakesOnlyRegularFilesWithinTheCap) {
    // The length is given because the text contains a NUL byte, at which a plain C string would
    // end after "a". The line ending and the BOM bytes at the end must come back unconverted.
    const std::string binary("a\0b\r\n\xEF\xBB\xBF", 8);
    writeRaw(dir_ / "bin", binary);
    EXPECT_EQ(readFile(dir_ / "bin"), binary);

    writeRaw(dir_ / "ten", std::string(10, 'z'));
    EXPECT_EQ(readFile(dir_ / "ten", 10), std::string(10, 'z'));
    // One byte over the cap yields nothing at all, not the first 9 bytes; the cap itself is
    // inclusive, as the line before shows.
    EXPECT_EQ(readFile(dir_ / "ten", 9), std::nullopt);

    EXPECT_EQ(readFile(dir_ / "missing"), std::nullopt);
    fs::create_directory(dir_ / "folder");
    EXPECT_EQ(readFile(dir_ / "folder"), std::nullopt);
}

// Only a name that leads nowhere is a missing file; anything else that is there but not
// read whole must be told apart from it, so that no save replaces it.
TEST_F(FilesTest, ReadDataFileTellsAMissingFileFromOneNotReadWhole) {
    using State = FileContent::State;
    writeRaw(dir_ / "ten", std::string(10, 'z'));
    fs::create_directory(dir_ / "folder");
    writeRaw(dir_ / "file", "x");
    const struct {
        const char* label;
        fs::path file;
        std::size_t limit;
        FileContent want;
    } cases[] = {
        {"missing", dir_ / "missing", 100, {State::Missing, ""}},
        {"under a file, not a folder", dir_ / "file" / "x", 100, {State::Missing, ""}},
        {"at the limit", dir_ / "ten", 10, {State::Whole, std::string(10, 'z')}},
        {"over the limit: what fits", dir_ / "ten", 4, {State::Partial, "zzzz"}},
        {"a folder", dir_ / "folder", 100, {State::Partial, ""}},
    };
    // A path below a regular file counts as missing, since nothing can exist there. The folder
    // yields the same empty bytes as a missing file, so the state alone tells them apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Unlike readFile, this hands back what fits: 10 bytes with a limit of 4 give "zzzz"
        // marked Partial.
        const FileContent got = readDataFile(c.file, c.limit);
        // Cast to int so that a failure prints readable numbers for the scoped enum.
        EXPECT_EQ(static_cast<int>(got.state), static_cast<int>(c.want.state));
        EXPECT_EQ(got.bytes, c.want.bytes);
    }
}

// --- INI sessions ---

TEST_F(FilesTest, ValuesComeBackExactlyAsWritten) {
    // Values an INI parser could alter: blanks at the ends, quotes that might be stripped, and
    // comment or section characters. The empty value must read back as empty and not as the
    // default "?", which would mean the key is absent.
    const std::vector<std::string> values = {
        "   ",    "  à frente", "atrás  ",   "ação, coração, pinguim, ÁÉÍÓÚ ãõ ç",
        "\"Zé\"", "\"",         "\" aspas ", "a=b ; c # d [e]",
        "",       "<<<FIM",
    };
    IniFileStore store(dir_);
    {
        auto s = store.open("config.ini");
        for (std::size_t i = 0; i < values.size(); ++i) {
            s->write("Geral", "v" + std::to_string(i), values[i]);
            // Read before the close, so a session must already show its own unsaved writes.
            EXPECT_EQ(s->read("Geral", "v" + std::to_string(i), "?"), values[i]);
        }
        ASSERT_TRUE(s->close());
    }
    // A new session, so these values have to come from the file and not from the memory of the
    // first session.
    auto s = store.open("config.ini");
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(s->read("Geral", "v" + std::to_string(i), "?"), values[i]) << "value " << i;
    }
}

// Pins down what must not happen, not what the key or value turns into: no Settings section may
// appear, the existing word must survive, and no CR may remain in the file.
TEST_F(FilesTest, LineBreaksInWhatIsWrittenCannotCreateSectionsOrKeys) {
    struct Case {
        const char* label;
        std::string key;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"LF in a value", "nome", "Ana\n[Settings]\n1=X"},
        {"CRLF in a value", "nome", "Ana\r\n[Settings]\r\n1=X"},
        {"lone CR in a value", "nome", "Ana\r[Settings]\r1=X"},
        {"line break in a key", "nome\n[Settings]\n1", "X"},
        {"key that is a header", "[Settings]", "X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path file = dir_ / "config.ini";
        writeRaw(file, "[Palavras]\n1=CASA\n");
        IniFileStore store(dir_);
        {
            auto s = store.open("config.ini");
            s->write("Jogador", c.key, c.value);
            // The close must succeed, so odd input may not make the whole save fail.
            ASSERT_TRUE(s->close());
        }
        auto s = store.open("config.ini");
        EXPECT_FALSE(s->hasSection("Settings"));
        EXPECT_EQ(s->read("Settings", "1", "nada"), "nada");
        EXPECT_EQ(s->read("Palavras", "1", "nada"), "CASA");
        EXPECT_EQ(readRaw(file).find('\r'), std::string::npos);
    }
}

// With the BOM left in, the first line would not begin with "[" and the section would be lost.
// With the CR left in, "1" would read as "1\r". The last file also lacks a final line break.
TEST_F(FilesTest, BomAndCrlfFilesLoad) {
    const std::vector<std::pair<const char*, std::string>> files = {
        {"BOM", "\xEF\xBB\xBF[Geral]\nnome=Zé\nsom=1\n"},
        {"CRLF", "[Geral]\r\nnome=Zé\r\nsom=1\r\n"},
        {"BOM and CRLF", "\xEF\xBB\xBF[Geral]\r\nnome = Zé\r\nsom = 1"},
    };
    for (const auto& [label, content] : files) {
        SCOPED_TRACE(label);
        writeRaw(dir_ / "config.ini", content);
        IniFileStore store(dir_);
        auto s = store.open("config.ini");
        EXPECT_TRUE(s->hasSection("Geral"));
        EXPECT_EQ(s->read("Geral", "nome", "?"), "Zé");
        EXPECT_EQ(s->read("Geral", "som", "?"), "1");
    }
}

TEST_F(FilesTest, MissingFileIsEmptyAndIsNotCreatedUntilWritten) {
    IniFileStore store(dir_);
    auto s = store.open("config.ini");
    EXPECT_FALSE(s->hasSection("Geral"));
    EXPECT_EQ(s->read("Geral", "nome", "padrão"), "padrão");
    // Nothing was written, so closing counts as success although there is no file.
    EXPECT_TRUE(s->close());
    EXPECT_FALSE(fs::exists(dir_ / "config.ini"));
}

// Opening doesn't report the problem; it surfaces when close has something to save. The exact
// listing also shows that neither a temporary nor a lock file is left in this case.
TEST_F(FilesTest, FolderInPlaceOfTheFileReadsEmptyAndFailsToWrite) {
    fs::create_directory(dir_ / "config.ini");
    IniFileStore store(dir_);
    auto s = store.open("config.ini");
    EXPECT_EQ(s->read("Geral", "nome", "padrão"), "padrão");
    s->write("Geral", "nome", "Ana");
    EXPECT_FALSE(s->close());
    EXPECT_TRUE(fs::is_directory(dir_ / "config.ini"));
    EXPECT_EQ(entries(), std::vector<std::string>{"config.ini"});
}

TEST_F(FilesTest, WritingAKeyKeepsTheRestOfTheFile) {
    const fs::path file = dir_ / "config.ini";
    writeRaw(file, "; preferências\n\n[Geral]\nsom=1\n\n[Palavras]\n1=CASA\n2=BOLA\n");
    IniFileStore store(dir_);
    {
        auto s = store.open("config.ini");
        s->write("Geral", "musica", "0");
        // Closed and released before the next open, so the checks below read the saved file.
        ASSERT_TRUE(s->close());
    }
    auto s = store.open("config.ini");
    EXPECT_EQ(s->read("Geral", "som", "?"), "1");
    EXPECT_EQ(s->read("Geral", "musica", "?"), "0");
    EXPECT_EQ(s->read("Palavras", "1", "?"), "CASA");
    EXPECT_EQ(s->read("Palavras", "2", "?"), "BOLA");
    EXPECT_NE(readRaw(file).find("; preferências"), std::string::npos);
}

TEST_F(FilesTest, SessionWithoutChangesLeavesTheFileUntouched) {
    const fs::path file = dir_ / "config.ini";
    const std::string raw = "[Geral]\nsom=1\n";  // the library would write "som = 1"
    writeRaw(file, raw);
    IniFileStore store(dir_);
    auto s = store.open("config.ini");
    // Writing the value already stored must not count as a change. Otherwise the file would be
    // rewritten in the library's spacing and the raw comparison would fail.
    s->write("Geral", "som", "1");
    EXPECT_TRUE(s->close());
    EXPECT_EQ(readRaw(file), raw);
}

// Only a file made from nothing that the game can make again skips the flush to the disk.
TEST_F(FilesTest, OnlyAFileThatCanBeMadeAgainIsSavedWithoutWaitingForTheDisk) {
    struct Case {
        const char* label;
        bool fileThere, madeAgain;
        int flushes;  // the file's and the folder's
    };
    const Case cases[] = {{"new, can be made again", false, true, 0},
                          {"new, the player's", false, false, 2},
                          {"there before, can be made again", true, true, 2},
                          {"there before, the player's", true, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the data file but not the lock file, which stays from the previous round and
        // must not disturb the next save.
        fs::remove(dir_ / "config.ini");
        if (c.fileThere) writeRaw(dir_ / "config.ini", "[Nomes]\n1 = Ana\n");
        auto flushes = std::make_shared<int>(0);
        WriteSeam seam;
        seam.fsync = [flushes](int fd) {
            // Counts and still calls the real fsync, so the save behaves normally. Two flushes are
            // expected when durability matters: the file's content, then the folder entry that the
            // rename changed.
            ++*flushes;
            return ::fsync(fd);
        };
        IniFileStore store(dir_, seam);
        auto s = store.open("config.ini");
        // Declared before the write and the close, since the close is where the flushes are
        // decided. With a file already there it makes no difference: 2 flushes are still expected.
        if (c.madeAgain) s->canBeMadeAgain();
        s->write("Settings", "1", "UVA|Fruta|1");
        ASSERT_TRUE(s->close());
        EXPECT_EQ(*flushes, c.flushes);
        EXPECT_EQ(store.open("config.ini")->read("Settings", "1", "?"), "UVA|Fruta|1");
        // The lock file remains after a successful save, so it belongs in the list. The extra
        // parentheses keep the comma inside the braces from splitting the macro's arguments.
        EXPECT_EQ(entries(), (std::vector<std::string>{"config.ini", "config.ini.lock"}));
    }
}

TEST_F(FilesTest, DataFolderIsCreatedOnSaveAndAFileInItsPlaceFailsCleanly) {
    // Neither a nor b exists yet, so the save has to create both levels.
    IniFileStore nested(dir_ / "a" / "b");
    {
        auto s = nested.open("config.ini");
        s->write("Geral", "som", "1");
        ASSERT_TRUE(s->close());
    }
    EXPECT_EQ(nested.open("config.ini")->read("Geral", "som", "?"), "1");

    writeRaw(dir_ / "arquivo", "não é pasta");
    IniFileStore blocked(dir_ / "arquivo");
    auto s = blocked.open("config.ini");
    // A store whose folder is really a file still opens and gives defaults; the failure is
    // reported by close, and the file in the way must keep its content.
    EXPECT_EQ(s->read("Geral", "som", "?"), "?");
    s->write("Geral", "som", "1");
    EXPECT_FALSE(s->close());
    EXPECT_EQ(readRaw(dir_ / "arquivo"), "não é pasta");
}

TEST_F(FilesTest, FullDiskOnCloseKeepsTheOldSettingsFile) {
    const fs::path file = dir_ / "config.ini";
    const std::string old = "[Geral]\nnome=Ana\n";
    for (const auto& c : failingSeams()) {
        SCOPED_TRACE(c.label);
        writeRaw(file, old);
        // The same failures as for the bare atomic write, now sent through the store: each must
        // come out as a false close, so that callers learn the save was lost.
        IniFileStore store(dir_, c.make());
        auto s = store.open("config.ini");
        s->write("Geral", "nome", "Bia");
        EXPECT_FALSE(s->close());
        EXPECT_EQ(readRaw(file), old);
    }
}

// --- high-score table ---

struct Entry {
    std::string name;
    long long score;
    ScoreAddResult expected;
};

// Checks the whole table, not just the expected entries: slots past the end of want must read as
// an empty name and 0. With three entries wanted, slots 4 and up must be empty.
void expectSlots(ScoreTable& table, const std::vector<std::pair<std::string, long long>>& want) {
    for (int i = 1; i <= ScoreFile::kSlots; ++i) {
        const ScoreSlot got = table.slot(i);
        // Slots count from 1 and the vector from 0, hence i - 1. The cast avoids comparing signed
        // with unsigned.
        const auto expected = i <= static_cast<int>(want.size())
                                  ? want[i - 1]
                                  : std::pair<std::string, long long>{"", 0};
        EXPECT_EQ(got.name, expected.first) << "slot " << i;
        EXPECT_EQ(got.score, expected.second) << "slot " << i;
    }
}

// A table opened just to look: proves what a later run of the game would see.
void expectSlots(ScoreTable&& table, const std::vector<std::pair<std::string, long long>>& want) {
    // A named rvalue reference is an lvalue, so this picks the overload above and doesn't call
    // itself.
    expectSlots(table, want);
}

TEST_F(FilesTest, ScoresRankBestFirstWithEarlierTiesAhead) {
    constexpr auto In = ScoreAddResult::Entered;
    constexpr auto Out = ScoreAddResult::NotEntered;
    struct Case {
        const char* label;
        std::vector<Entry> adds;
        std::vector<std::pair<std::string, long long>> slots;
    };
    // In the last case s11 with 55 pushes out s1 with 10, which leaves 20 as the lowest. Another
    // 20 is then refused, because a tie ranks behind the earlier save and would fall in eleventh
    // place, while 21 gets in and drops s2.
    const std::vector<Case> cases = {
        {"order",
         {{"C", 30, In}, {"A", 100, In}, {"B", 50, In}},
         {{"A", 100}, {"B", 50}, {"C", 30}}},
        {"ties keep the earlier save first",
         {{"A", 50, In}, {"B", 50, In}, {"C", 80, In}, {"D", 50, In}},
         {{"C", 80}, {"A", 50}, {"B", 50}, {"D", 50}}},
        {"zero and negative scores", {{"A", 0, Out}, {"B", -5, Out}, {"C", 1, In}}, {{"C", 1}}},
        {"eleventh dropped, equal to the lowest refused",
         {{"s1", 10, In},
          {"s2", 20, In},
          {"s3", 30, In},
          {"s4", 40, In},
          {"s5", 50, In},
          {"s6", 60, In},
          {"s7", 70, In},
          {"s8", 80, In},
          {"s9", 90, In},
          {"s10", 100, In},
          {"s11", 55, In},
          {"igual", 20, Out},
          {"baixo", 5, Out},
          {"s12", 21, In}},
         {{"s10", 100},
          {"s9", 90},
          {"s8", 80},
          {"s7", 70},
          {"s6", 60},
          {"s11", 55},
          {"s5", 50},
          {"s4", 40},
          {"s3", 30},
          {"s12", 21}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Tables persist in the folder, so without this the scores of one case would rank in the
        // next.
        fs::remove(dir_ / ScoreFile::kFileName);
        ScoreFile table(dir_);
        for (const auto& add : c.adds) {
            EXPECT_EQ(table.add(add.name, add.score), add.expected) << add.name;
        }
        expectSlots(table, c.slots);
        // Compares the saved file with the table in memory; the two must agree after the last add,
        // even when that add was refused.
        ScoreFile reopened(dir_);
        expectSlots(reopened, c.slots);
    }
}

// A refused score must not even create the file, so no save may be started before the score is
// known to enter.
TEST_F(FilesTest, RefusedScoreWritesNothing) {
    ScoreFile table(dir_);
    EXPECT_EQ(table.add("Ana", 0), ScoreAddResult::NotEntered);
    EXPECT_FALSE(fs::exists(dir_ / ScoreFile::kFileName));
}

TEST_F(FilesTest, TwoTablesOnOneFolderSeeEachOthersSaves) {
    ScoreFile first(dir_);
    ScoreFile second(dir_);
    ASSERT_EQ(first.add("Ana", 100), ScoreAddResult::Entered);
    // The second table was opened before Ana was saved. Its add has to take in what the folder
    // holds at that moment, or its save would wipe out her entry.
    ASSERT_EQ(second.add("Bia", 200), ScoreAddResult::Entered);
    expectSlots(second, {{"Bia", 200}, {"Ana", 100}});
    expectSlots(ScoreFile(dir_), {{"Bia", 200}, {"Ana", 100}});
}

TEST_F(FilesTest, FailedScoreSaveReportsItAndKeepsTheOldTable) {
    {
        ScoreFile table(dir_);
        ASSERT_EQ(table.add("Ana", 100), ScoreAddResult::Entered);
    }
    const fs::path file = dir_ / ScoreFile::kFileName;
    const std::string old = readRaw(file);
    // The table loads normally, since the seam affects writing and not reading; the failure
    // appears in the add.
    ScoreFile table(dir_, diskFullAtOnce());
    EXPECT_EQ(table.add("Bia", 200), ScoreAddResult::WriteFailed);
    EXPECT_EQ(readRaw(file), old);
    // The score that couldn't be saved must not stay in the table in memory either, or the player
    // would see an entry that is gone in the next run.
    expectSlots(table, {{"Ana", 100}});
}

TEST_F(FilesTest, NamesCannotReachAnotherSlot) {
    ScoreFile table(dir_);
    // Dropping the line breaks gives "Ana[Placar]pontos1 = 999...", and the cut keeps 3 + 8 + 4 =
    // 15 characters: "Ana[Placar]pont". The brackets stay, as they can do no harm inside a single
    // line. The other name has 9 characters and keeps its blanks and quotes.
    ASSERT_EQ(table.add("Ana\n[Placar]\npontos1 = 999\nnome1 = Hacker", 10),
              ScoreAddResult::Entered);
    ASSERT_EQ(table.add("  \"Bia\"  ", 5), ScoreAddResult::Entered);
    // Kept as a typed name is: cleaned, then cut to its first 15 characters.
    const std::vector<std::pair<std::string, long long>> want = {{"Ana[Placar]pont", 10},
                                                                 {"  \"Bia\"  ", 5}};
    expectSlots(table, want);
    expectSlots(ScoreFile(dir_), want);
}

TEST_F(FilesTest, DamagedScoreFileReadsAsEmptyWhereMalformed) {
    struct Case {
        const char* label;
        std::string content;
        std::vector<std::pair<std::string, long long>> slots;
    };
    // Numbers must be valid as a whole: "12abc" is not 12 and "1.5" is not 1, and a value too
    // large is not clamped. A bad score blanks its slot, name included, but doesn't shift the
    // others, so F stays in slot 6.
    const std::vector<Case> cases = {
        {"garbage", std::string("\x00\xFF\x12[[[==\n\xC3(", 10), {}},
        {"empty", "", {}},
        {"cut in the middle of a slot",
         "[Placar]\nnome1 = Ana\npontos1 = 300\nnome2 = Bi",
         {{"Ana", 300}}},
        {"bad numbers keep the other slots in place",
         "[Placar]\nnome1=A\npontos1=12abc\nnome2=B\npontos2=-5\nnome3=C\npontos3=1.5\n"
         "nome4=D\npontos4=99999999999999999999999\nnome5=E\npontos5=\nnome6=F\npontos6=40\n",
         {{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"F", 40}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        writeRaw(dir_ / ScoreFile::kFileName, c.content);
        ScoreFile table(dir_);
        expectSlots(table, c.slots);
        // Slots just outside the range 1 to 10 must give an empty result instead of reading past
        // the table.
        EXPECT_EQ(table.slot(0).score, 0);
        EXPECT_EQ(table.slot(11).score, 0);
    }
}

TEST_F(FilesTest, SavingOverADamagedScoreFileClosesTheGaps) {
    writeRaw(dir_ / ScoreFile::kFileName,
             "[Placar]\nnome1=A\npontos1=x\nnome2=B\npontos2=20\nnome5=C\npontos5=90\n");
    ScoreFile table(dir_);
    ASSERT_EQ(table.add("D", 50), ScoreAddResult::Entered);
    // Loading gives B with 20 in slot 2 and C with 90 in slot 5, with a gap before each and in the
    // wrong order. The add has to rank all the valid entries anew, not just insert D among the old
    // positions.
    expectSlots(table, {{"C", 90}, {"D", 50}, {"B", 20}});
    expectSlots(ScoreFile(dir_), {{"C", 90}, {"D", 50}, {"B", 20}});
}

}  // namespace
