// The game's words need its fonts: a font that cannot be opened stops either front end at
// its start with one line naming the file, and fonts once read need no file descriptor.

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/WindowApp.h"
#include "art/FontTable.h"
#include "platform/sdl/Fonts.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

const fs::path kFontDir = VELMORA_FONT_DIR;

class GameFonts : public velmora::testing::ScratchFolderTest {
  protected:
    // A font folder holding the regular face as it should be and the bold one as given.
    fs::path fontFolder(const char* boldContent) {
        const fs::path fonts = dir_ / "fonts";
        fs::create_directories(fonts);
        fs::create_symlink(kFontDir / "DejaVuSans.ttf", fonts / "DejaVuSans.ttf");
        if (boldContent) std::ofstream(fonts / "DejaVuSans-Bold.ttf") << boldContent;
        return fonts;
    }
};

TEST_F(GameFonts, HeadlessRunStopsAtItsStartWhenAFontCannotBeOpened) {
    const struct {
        const char* label;
        const char* bold;  // null: no such file
    } cases[] = {{"the file is missing", nullptr}, {"the file is no font", "not a font at all"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir_ / "fonts");
        HeadlessOptions options;
        options.dataDir = (dir_ / "data").string();
        options.fontDir = fontFolder(c.bold).string();
        std::istringstream script("frames 2\ndump\n");
        std::ostringstream out, err;
        EXPECT_EQ(runHeadless(script, options, out, err), 1);
        EXPECT_EQ(err.str(),
                  "velmora: cannot open the font " + options.fontDir + "/DejaVuSans-Bold.ttf\n");
        EXPECT_EQ(out.str(), "") << "nothing was played";
        EXPECT_FALSE(fs::exists(dir_ / "data")) << "no file was touched";
    }
}

TEST_F(GameFonts, WindowStopsAtItsStartWhenAFontCannotBeOpened) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    const fs::path fonts = fontFolder(nullptr);
    std::ostringstream err;
    std::streambuf* const old = std::cerr.rdbuf(err.rdbuf());
    const int status = runWindow((dir_ / "data").string(), fonts.string());
    std::cerr.rdbuf(old);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str(),
              "velmora: cannot open the font " + (fonts / "DejaVuSans-Bold.ttf").string() + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "data"));
}

// A process with hardly a file descriptor to spare still opens every font at every size the
// window may ask for, once the fonts are read.
TEST_F(GameFonts, EverySizeOpensWithoutAFileDescriptorToSpare) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int highest = 2;
        for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
            highest = std::max(highest, std::stoi(e.path().filename().string()));
        }
        // Room for five descriptors: the one file read at a time, and the pipe through which
        // a sanitizer build checks memory. The gaps below the highest descriptor are filled
        // first, since a new descriptor takes the lowest free number. Sixty sizes are opened.
        for (int fd = ::open("/dev/null", O_RDONLY); fd >= 0 && fd < highest;
             fd = ::open("/dev/null", O_RDONLY)) {
        }
        const rlim_t room = static_cast<rlim_t>(highest) + 6;
        const rlimit limit{room, room};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(3);
        Fonts fonts(kFontDir.string(), gameFonts());
        if (!fonts.unreadable().empty()) ::_exit(4);
        int missing = 0;
        for (const auto& name : fontNames()) {
            for (const double scale : {0.5, 0.75, 1.0, 1.5, 2.0, 3.0}) {
                missing += fonts.get(name, scale) == nullptr;
            }
        }
        ::_exit(missing == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a size did not open; 3, 4: no limit or no fonts";
}

}  // namespace
