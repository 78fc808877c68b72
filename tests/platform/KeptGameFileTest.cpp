// The kept game's file is saved as the other data files are (whole or not at all, under its
// lock, through links, keeping its mode), a failure is told once, and a file that cannot be
// read is said on the console and never taken up. Its thread keeps the frame free.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/FileLock.h"
#include "platform/files/KeptGameFile.h"
#include "platform/files/KeptGameThread.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace velmora;
using namespace std::chrono_literals;

namespace {

// Reads the bytes as they stand on disk. A file that cannot be opened gives an empty string, so a
// comparison with the expected text fails rather than the helper.
std::string readRaw(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
int linesIn(const std::string& text) {
    int n = 0;
    for (const char c : text) n += c == '\n';
    return n;
}

class KeptGameFileTest : public velmora::testing::ScratchFolderTest {
  protected:
    fs::path file() const { return dir_ / KeptGameFile::kFileName; }
    std::ostringstream console_;
};

// The inner block destroys the first keeper before the second is made, as between two runs, so the
// text can only come from the file.
TEST_F(KeptGameFileTest, WhatIsKeptIsTakenUpOnceAtTheNextRun) {
    {
        KeptGameFile kept(dir_, console_);
        kept.keep("first\n");
        kept.keep("second\n");
        EXPECT_FALSE(kept.failedSinceAsked());
    }
    KeptGameFile next(dir_, console_);
    EXPECT_EQ(next.takeKept(), "second\n");
    EXPECT_EQ(next.takeKept(), std::nullopt) << "asked once a run";
    EXPECT_TRUE(console_.str().empty());
}

TEST_F(KeptGameFileTest, ADropLeavesNothingToTakeUp) {
    KeptGameFile kept(dir_, console_);
    kept.keep("game\n");
    kept.drop();
    EXPECT_FALSE(fs::exists(file()));
    kept.drop();  // nothing there: nothing to say
    EXPECT_FALSE(kept.failedSinceAsked());
    // A fresh keeper has no memory of the earlier keep, so its empty answer speaks for the folder
    // and not for the state inside `kept`.
    EXPECT_EQ(KeptGameFile(dir_, console_).takeKept(), std::nullopt);
    // The same text kept again after a drop is written again.
    kept.keep("game\n");
    EXPECT_EQ(readRaw(file()), "game\n");
    EXPECT_TRUE(console_.str().empty());
}

// A save that renamed its new file over the link's own path would turn the link into a plain file,
// and a freshly created file would take its mode from the umask. The link and the 0600 target
// catch both.
TEST_F(KeptGameFileTest, ALinkStaysALinkAndTheModeStays) {
    fs::create_directory(dir_ / "elsewhere");
    const fs::path target = dir_ / "elsewhere" / "mine.ini";
    { std::ofstream(target) << "old\n"; }
    ::chmod(target.c_str(), 0600);
    fs::create_symlink(target, file());

    KeptGameFile kept(dir_, console_);
    kept.keep("new\n");
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(readRaw(target), "new\n");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Dropped, the target goes and the link waits for the next game.
    kept.drop();
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_FALSE(fs::exists(target));
    kept.keep("next\n");
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(readRaw(target), "next\n");
}

// `apply` is a plain function pointer, so the outer lambdas capture nothing and get the flag as a
// parameter. The inner ones refer to the caller's own bool, so flipping it later switches the
// fault on or off in a seam already handed over. The bool must outlive the keeper.
struct Fault {
    const char* what;
    void (*apply)(WriteSeam&, const bool& failing);
};

TEST_F(KeptGameFileTest, AFailedKeepIsToldOnceAndLeavesTheLastKeptGameWhole) {
    const Fault faults[] = {
        {"a full disk",
         [](WriteSeam& s, const bool& failing) {
             // The comma expression sets errno first and then yields -1, as a failing system call
             // would.
             s.write = [&failing](int fd, const void* b, std::size_t n) -> ssize_t {
                 if (failing) return errno = ENOSPC, -1;
                 return ::write(fd, b, n);
             };
         }},
        {"a flush refused",
         [](WriteSeam& s, const bool& failing) {
             s.fsync = [&failing](int fd) { return failing ? (errno = EIO, -1) : ::fsync(fd); };
         }},
        {"a close that reports the write",
         [](WriteSeam& s, const bool& failing) {
             // The descriptor is really closed in either case, so none leaks, and errno is set
             // after that call so that it cannot be overwritten.
             s.close = [&failing](int fd) {
                 const int r = ::close(fd);
                 return failing ? (errno = EDQUOT, -1) : r;
             };
         }},
        {"a rename refused",
         [](WriteSeam& s, const bool& failing) {
             s.rename = [&failing](const char* a, const char* b) {
                 return failing ? (errno = EROFS, -1) : ::rename(a, b);
             };
         }},
    };
    for (const Fault& f : faults) {
        // Each fault starts in an empty folder, so whatever is found at the end of the round was
        // left by this fault alone.
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        bool failing = false;
        WriteSeam seam;
        f.apply(seam, failing);
        KeptGameFile kept(dir_, console_, seam);
        kept.keep("kept\n");
        ASSERT_FALSE(kept.failedSinceAsked()) << f.what;

        failing = true;
        kept.keep("lost\n");
        EXPECT_TRUE(kept.failedSinceAsked()) << f.what;
        // Asking clears the answer. The whole round runs: kept, failed (told), failed again
        // (silent), kept, failed (told), so only a keep that held makes the next failure news.
        EXPECT_FALSE(kept.failedSinceAsked()) << f.what << ": told once";
        kept.keep("lost again\n");
        EXPECT_FALSE(kept.failedSinceAsked()) << f.what << ": not at every turn";
        EXPECT_EQ(readRaw(file()), "kept\n") << f.what;

        failing = false;
        kept.keep("back\n");
        EXPECT_FALSE(kept.failedSinceAsked()) << f.what;
        failing = true;
        kept.keep("lost once more\n");
        EXPECT_TRUE(kept.failedSinceAsked()) << f.what << ": told again after a keep that held";
        EXPECT_EQ(readRaw(file()), "back\n") << f.what;
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            // The lock file may stay beside the game; any other name is a leftover of a save that
            // failed.
            if (name != KeptGameFile::kFileName && !name.ends_with(".lock")) left.push_back(name);
        }
        EXPECT_TRUE(left.empty()) << f.what << ": a temporary file stayed";
    }
}

TEST_F(KeptGameFileTest, NoFolderKeepsNothingAndSaysSo) {
    KeptGameFile kept("", console_);
    EXPECT_EQ(kept.takeKept(), std::nullopt);
    kept.keep("game\n");
    EXPECT_TRUE(kept.failedSinceAsked());
}

TEST_F(KeptGameFileTest, AFileThatCannotBeReadWholeIsSaidInOneLineAndDropped) {
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        {"far too large",
         [](const fs::path& f) {
             // One byte over the limit, the smallest size that must be refused.
             std::ofstream(f) << std::string(KeptGameFile::kMaxBytes + 1, 'x');
         }},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        fs::remove(file());
        console_.str("");
        c.make(file());
        KeptGameFile kept(dir_, console_);
        EXPECT_EQ(kept.takeKept(), std::nullopt) << c.what;
        EXPECT_EQ(linesIn(console_.str()), 1) << c.what << ": " << console_.str();
        EXPECT_NE(console_.str().find(KeptGameFile::kFileName), std::string::npos) << c.what;
        // symlink_status looks at the directory entry itself, so even a dangling link left under
        // this name would count as still there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file()))) << c.what;
    }
}

TEST_F(KeptGameFileTest, AKeepWaitsForAnotherCopysLock) {
    KeptGameFile kept(dir_, console_);
    auto held = FileLock::take(dir_ / (std::string(KeptGameFile::kFileName) + ".lock"));
    ASSERT_TRUE(held);
    // The keep blocks until the lock is released, so it needs its own thread: on this one, nobody
    // would be left to release it.
    std::thread keeping([&] { kept.keep("mine\n"); });
    // The other copy is still in its save: nothing of ours may be there yet.
    std::this_thread::sleep_for(150ms);
    // A thread that starts late leaves the file absent too, so the pause can never make this fail
    // wrongly. An EXPECT, unlike an ASSERT, goes on to the join below.
    EXPECT_FALSE(fs::exists(file()));
    held.reset();
    keeping.join();
    EXPECT_EQ(readRaw(file()), "mine\n");
    EXPECT_FALSE(kept.failedSinceAsked());
}

// A keeper whose writes wait until the test lets them go, as a slow disk's flush does.
class SlowKeeper : public GameKeeper {
  public:
    std::optional<std::string> takeKept() override { return std::nullopt; }
    // Announces that a write has begun, then waits at the gate. The wait gives up the mutex, so
    // waitUntilStarted() and letGo() can get in meanwhile, and the text is recorded only after the
    // gate opens.
    void keep(std::string text) override {
        std::unique_lock lock(mutex_);
        started_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        written.push_back(std::move(text));
    }
    // A drop passes the same gate and leaves a mark in `written`, so a test can see whether one
    // reached the keeper.
    void drop() override { keep("<drop>"); }
    void dropDamaged(const std::string&) override { drop(); }
    void finish() override {}
    bool failedSinceAsked() override { return std::exchange(fail, false); }

    // The gate stays open from here on: later writes pass without waiting.
    void letGo() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void waitUntilStarted() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return started_; });
    }

    std::vector<std::string> written;  // read once the thread has finished
    bool fail = false;

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool started_ = false;
};

TEST(KeptGameThread, AKeepDoesNotWaitForTheDiskAndTheLastTextWins) {
    SlowKeeper slow;
    {
        KeptGameThread kept(slow);
        kept.keep("a");
        // Without this wait "a" might still be queued when "b" comes, and be replaced by it.
        slow.waitUntilStarted();
        // The disk holds "a"; the frame goes on handing over texts.
        kept.keep("b");
        kept.keep("c");
        kept.drop();
        kept.keep("d");
        slow.letGo();
        kept.finish();
        // "b", "c" and the drop were each overtaken while "a" was held, so neither they nor a
        // "<drop>" mark reach the keeper.
        EXPECT_EQ(slow.written, (std::vector<std::string>{"a", "d"}));
    }
}

TEST(KeptGameThread, FinishWaitsForTheWriteInProgress) {
    SlowKeeper slow;
    KeptGameThread kept(slow);
    kept.keep("a");
    slow.waitUntilStarted();
    std::atomic<bool> finished{false};
    std::thread waiting([&] {
        kept.finish();
        finished = true;
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(finished) << "finish returned with the write still held";
    slow.letGo();
    waiting.join();
    EXPECT_TRUE(finished);
    EXPECT_EQ(slow.written, (std::vector<std::string>{"a"}));
}

// finish() is not called: leaving the inner block destroys the KeptGameThread while "a" is held
// and "last" is queued, and both must still be written. `later` is declared outside the block so
// that it can be joined after that.
TEST(KeptGameThread, WhatWaitsIsWrittenBeforeTheProgramEnds) {
    SlowKeeper slow;
    std::thread later;
    {
        KeptGameThread kept(slow);
        kept.keep("a");
        slow.waitUntilStarted();
        kept.keep("last");
        // The disk lets go only once the program has begun to end.
        later = std::thread([&] {
            std::this_thread::sleep_for(50ms);
            slow.letGo();
        });
    }
    later.join();
    EXPECT_EQ(slow.written, (std::vector<std::string>{"a", "last"}));
}

TEST(KeptGameThread, AFailureOnTheThreadIsToldOnTheFrame) {
    SlowKeeper slow;
    slow.letGo();
    KeptGameThread kept(slow);
    // Set before the text is handed over, and finish() comes before the question, so the test and
    // the writing thread do not touch the flag at the same time.
    slow.fail = true;
    kept.keep("a");
    kept.finish();
    EXPECT_TRUE(kept.failedSinceAsked());
    EXPECT_FALSE(kept.failedSinceAsked());
}

}  // namespace
