// Headless runs that cannot do what the script asks: each is one line on standard error and
// a status that says so, never a run that looks like it went well.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/headless/Script.h"
#include "support/Program.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

// An output whose every write is refused, as on a full device.
class RefusingBuffer : public std::streambuf {
  protected:
    // Both ways into the buffer have to refuse: single characters come through overflow, where eof
    // means failure, and runs of characters through xsputn, where a count short of the one asked
    // makes the stream set badbit. No put area is ever set, so nothing can succeed by being
    // buffered.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// Counts line ends, so text without a closing newline gives 0; an expected 1 therefore also asks
// that the message be terminated.
int linesOf(const std::string& text) {
    int n = 0;
    for (const char c : text) n += c == '\n';
    return n;
}

// Runs scripts in-process, with the data folder inside the test's scratch folder. The status is
// returned, err_ collects the error text and, for scripts given as strings, out_ collects the
// output. Both keep growing from run to run, so a test that loops over cases empties what it is
// going to read.
class HeadlessRunFailures : public velmora::testing::ScratchFolderTest {
  protected:
    int run(std::istream& script, std::ostream& out) {
        HeadlessOptions options;
        options.dataDir = (dir_ / "data").string();
        return runHeadless(script, options, out, err_);
    }
    int run(const std::string& script) {
        std::istringstream in(script);
        return run(in, out_);
    }
    void writeScript(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(HeadlessRunFailures, ScriptThatCannotBeReadIsAnErrorNotAnEmptyRun) {
    std::ifstream folder(dir_);  // a folder opens; its first read fails
    ASSERT_TRUE(folder.is_open());
    EXPECT_EQ(run(folder, out_), 2);
    EXPECT_EQ(linesOf(err_.str()), 1) << err_.str();
    EXPECT_NE(err_.str().find("cannot read the script"), std::string::npos) << err_.str();
}

TEST_F(HeadlessRunFailures, OutputThatTakesNothingIsAFailure) {
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    std::istringstream script("frames 2\ndump\n");
    // The script is sound, so the fault is the output's alone; status 1 keeps it apart from the 2
    // that script errors give.
    EXPECT_EQ(run(script, out), 1);
    EXPECT_EQ(linesOf(err_.str()), 1) << err_.str();
    EXPECT_NE(err_.str().find("cannot write the output"), std::string::npos) << err_.str();
}

TEST_F(HeadlessRunFailures, LineOverTheLimitStopsTheRunThere) {
    const std::string script =
        "frames 1\nanswer " + std::string(kMaxScriptLineBytes, 'x') + "\nframes 3\ndump\n";
    EXPECT_EQ(run(script), 2);
    EXPECT_EQ(err_.str(),
              "script line 2: longer than " + std::to_string(kMaxScriptLineBytes) + " bytes\n");
    EXPECT_EQ(out_.str().find("\"dump\""), std::string::npos) << "nothing after it ran";
}

TEST_F(HeadlessRunFailures, LineJustUnderTheLimitIsRead) {
    // The hash and the space are 2 bytes, so this line is exactly kMaxScriptLineBytes long without
    // its newline: the limit itself is still allowed.
    const std::string script =
        "frames 1\n# " + std::string(kMaxScriptLineBytes - 2, 'x') + "\nframes 3\ndump\n";
    EXPECT_EQ(run(script), 0) << err_.str();
    EXPECT_NE(out_.str().find("\"dump\""), std::string::npos);
}

// What a script line holds reaches the terminal only as plain, short text.
TEST_F(HeadlessRunFailures, EchoedCommandIsCutAndItsControlsEscaped) {
    // A doubled backslash in the shown pieces means literal text: the single byte 1b has to come
    // out as four printable characters. The C1 literal is split so that the 2 of 2J is not read as
    // one more hex digit. Bytes ff and fe never occur in valid UTF-8, while the accented letter is
    // valid and no control, so it passes unchanged.
    const struct {
        const char* label;
        std::string command;
        const char* shown;  // a piece the message must hold
    } cases[] = {
        {"terminal title sequence", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"colour sequence", "\x1b[31mred", "\\x1b[31mred"},
        {"C1 control sequence introducer",
         "\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},
        {"broken UTF-8", "n\xff\xfeo", "n\\xff\\xfeo"},
        {"a hundred thousand letters", std::string(100000, 'w'), "wwww..."},
        {"accented letters stay", "pul\xc3\xa1r", "pul\xc3\xa1r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this the second case would count the first one's line as well.
        err_.str("");
        EXPECT_EQ(run("frames 1\n" + c.command + "\n"), 2);
        const std::string message = err_.str();
        EXPECT_EQ(linesOf(message), 1);
        EXPECT_LT(message.size(), 220u);
        EXPECT_NE(message.find(c.shown), std::string::npos) << message;
        // Stops one short of the end because the last byte is the newline, itself below 0x20.
        // Writing i + 1 on the left also keeps an empty message from wrapping size() - 1 round to
        // a huge number.
        for (std::size_t i = 0; i + 1 < message.size(); ++i) {
            const auto byte = static_cast<unsigned char>(message[i]);
            EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << "raw control at " << i;
        }
        // In UTF-8 a C1 control is two bytes above 0x7F, which the loop lets through, so the pair
        // is looked for by itself.
        EXPECT_EQ(message.find("\xc2\x9b"), std::string::npos);
    }
}

// Here the command word is a known one and its argument carries the escape, so the message about a
// name not found has to be escaped and cut as well.
TEST_F(HeadlessRunFailures, ClickOnANameNoScreenHoldsEchoesItEscaped) {
    EXPECT_EQ(run("frames 2\nclick \x1b[2J" + std::string(5000, 'B') + "\n"), 2);
    const std::string message = err_.str();
    EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
    EXPECT_LT(message.size(), 220u);
}

// The same faults through the real program, as a shell meets them.
class HeadlessProgram : public velmora::testing::ScratchFolderTest {};

// Answers queued without end stop the run at the first one over a limit, in one line, before
// the memory is gone; up to the limits every answer waits for its dialog.
TEST_F(HeadlessRunFailures, AnswersWaitingAreBounded) {
    // With the 7 bytes of the command word and space the line stays 9 under the line limit, so
    // only the limits on waiting answers can stop the run.
    const std::string big(kMaxScriptLineBytes - 16, 'x');
    // Division rounds down to the whole answers that fit: with room for 100 bytes and answers of
    // 30, 3 fit and a fourth would make 120. It must not exceed kMaxQueuedAnswers, or the long
    // answers would meet the limit on their number first.
    const std::size_t bigFit = kMaxQueuedAnswerBytes / big.size();
    const struct {
        const char* label;
        std::string answer;
        std::size_t lines;
        int status;
    } cases[] = {
        {"as many short answers as may wait", "Ana", kMaxQueuedAnswers, 0},
        {"one short answer more", "Ana", kMaxQueuedAnswers + 1, 2},
        {"as many long answers as fit", big, bigFit, 0},
        {"one long answer more", big, bigFit + 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string script = "frames 1\n";
        // Nothing is clicked between the answers, so they pile up; those still waiting when the
        // script ends are no error.
        for (std::size_t i = 0; i < c.lines; ++i) script += "answer " + c.answer + "\n";
        script += "frames 1\n";
        out_.str({});
        err_.str({});
        EXPECT_EQ(run(script), c.status);
        if (c.status == 0) {
            EXPECT_TRUE(err_.str().empty()) << err_.str().substr(0, 200);
            continue;
        }
        EXPECT_EQ(err_.str(), "script line " + std::to_string(c.lines + 1) + ": more than " +
                                  std::to_string(kMaxQueuedAnswers) + " answers or " +
                                  std::to_string(kMaxQueuedAnswerBytes / (1024 * 1024)) +
                                  " MiB of answers waiting for dialogs\n");
    }
}

// What a screenshot may be written onto: a new name or a regular file, replaced whole. Anything
// else is a script error that leaves it as it was, opened by nobody (a FIFO would hold the
// run; libpng's writer deletes a file it fails to write, a device node included). Only a
// copy of /dev/full is tried: a build without the mend, run as root, deletes the real one.
TEST_F(HeadlessRunFailures, ScreenshotOnlyOntoANewNameOrARegularFile) {
    // Compares the eight bytes of the PNG signature. A missing or shorter file leaves zero bytes
    // in head and so compares unequal.
    const auto isPng = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::string head(8, '\0');
        in.read(head.data(), 8);
        return head == "\x89PNG\r\n\x1a\n";
    };
    // Uses lstat so that a link gives its own inode, not its target's; 0 stands for a path that
    // cannot be looked up.
    const auto inode = [](const fs::path& file) {
        struct stat info {};
        return ::lstat(file.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    fs::create_directories(dir_ / "data");
    const struct {
        const char* label;
        // Makes the place and gives its path, or nothing where this machine cannot.
        std::function<std::optional<fs::path>(const fs::path& dir)> place;
        int status;
        const char* why;  // in the error line, when one is wanted
    } cases[] = {
        {"a new name", [](const fs::path& d) { return d / "new.png"; }, 0, nullptr},
        {"a regular file",
         [](const fs::path& d) {
             std::ofstream(d / "old.png") << "an old picture";
             return d / "old.png";
         },
         0, nullptr},
        {"a copy of the /dev/full node",
         [](const fs::path& d) -> std::optional<fs::path> {
             // Major 1, minor 7 is /dev/full on Linux. Making a device node takes privileges an
             // ordinary user lacks, and then the case is passed over.
             if (::mknod((d / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
                 return std::nullopt;
             }
             return d / "full";
         },
         2, "not a regular file"},
        {"a FIFO",
         [](const fs::path& d) -> std::optional<fs::path> {
             if (::mkfifo((d / "fifo").c_str(), 0666) != 0) return std::nullopt;
             return d / "fifo";
         },
         2, "not a regular file"},
        {"a folder",
         [](const fs::path& d) {
             fs::create_directory(d / "pictures");
             return d / "pictures";
         },
         2, "a folder"},
        {"a link to a file",
         [](const fs::path& d) {
             std::ofstream(d / "kept.txt") << "kept";
             // The target is relative, so it resolves in the link's own folder. A screenshot
             // written through the link would land in kept.txt, which is read back at the end of
             // the loop.
             fs::create_symlink("kept.txt", d / "link.png");
             return d / "link.png";
         },
         2, "a symbolic link"},
        {"a folder that is not there", [](const fs::path& d) { return d / "missing" / "shot.png"; },
         2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path dir = dir_ / "places";
        // Each case starts from an empty folder; the count of files left over relies on it.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const auto place = c.place(dir);
        if (!place) {
            // Reported by hand because GTEST_SKIP would return from the whole test and drop the
            // remaining cases.
            std::cout << "[ skipped  ] " << c.label << ": cannot be made here\n";
            continue;
        }
        struct stat before {};
        // False for the new name and for the missing folder, where there is nothing to compare
        // afterwards.
        const bool existed = ::lstat(place->c_str(), &before) == 0;
        out_.str({});
        err_.str({});
        EXPECT_EQ(run("frames 2\nscreenshot " + place->string() + "\nframes 1\n"), c.status);
        if (c.status == 0) {
            EXPECT_TRUE(isPng(*place));
            EXPECT_TRUE(err_.str().empty()) << err_.str();
            if (existed) {
                // A file truncated and written again keeps its inode, while one finished under
                // another name and renamed into place brings its own.
                EXPECT_NE(inode(*place), before.st_ino) << "replaced, not written over";
            }
            std::vector<std::string> left;
            for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename());
            EXPECT_EQ(left.size(), 1u) << "a temporary file stays behind";
            continue;
        }
        EXPECT_EQ(linesOf(err_.str()), 1) << err_.str();
        EXPECT_NE(err_.str().find("script line 2: cannot write the screenshot"), std::string::npos)
            << err_.str();
        if (c.why) {
            EXPECT_NE(err_.str().find(c.why), std::string::npos) << err_.str();
        }
        if (existed) {
            struct stat after {};
            ASSERT_EQ(::lstat(place->c_str(), &after), 0) << "the screenshot took it away";
            // The type is compared as well as the number, since a file system may give a freed
            // inode number to the next file made.
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        }
        // Only the link case makes this file. An unchanged link says nothing about its target, so
        // the contents are checked too.
        if (fs::exists(dir / "kept.txt")) {
            std::ifstream in(dir / "kept.txt");
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
        }
    }
}

TEST_F(HeadlessProgram, FolderGivenAsTheScriptIsAnError) {
    fs::create_directories(dir_ / "scripts");
    velmora::testing::ProgramRun run;
    run.args = {"--headless", (dir_ / "scripts").string(), "--data-dir", (dir_ / "data").string()};
    const auto end = velmora::testing::runProgram(VELMORA_BIN, run, dir_);
    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    // The in-process test hands over a stream already open; here the program gets a path, and its
    // message has to say that it is a folder.
    EXPECT_EQ(end.status, 2);
    ASSERT_EQ(end.errLines().size(), 1u) << end.err;
    EXPECT_NE(end.err.find("is a folder"), std::string::npos) << end.err;
}

TEST_F(HeadlessProgram, OutputToAFullDeviceIsAFailure) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    std::ofstream(dir_ / "play.vscript") << "frames 2\ndump\n";
    velmora::testing::ProgramRun run;
    run.args = {"--headless", (dir_ / "play.vscript").string(), "--data-dir",
                (dir_ / "data").string()};
    // Writes to this device fail for want of space, but output this short may sit in a buffer
    // until a flush, so the failure has to be noticed even at the very end of the run.
    run.stdoutPath = "/dev/full";
    const auto end = velmora::testing::runProgram(VELMORA_BIN, run, dir_);
    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.status, 1);
    ASSERT_EQ(end.errLines().size(), 1u) << end.err;
    EXPECT_NE(end.err.find("cannot write the output"), std::string::npos) << end.err;
}

}  // namespace
