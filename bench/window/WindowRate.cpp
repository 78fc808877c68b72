// How many frames the game's logic steps a second in a real window: the game put together
// as the program puts it together for a window, run by its own loop for some seconds on
// the menu, then closed. `make bench` runs it on a private X server.
//
//   velmora_window_rate [--seconds S] [--data-dir DIR]
//
// Prints one line: the steps run, the seconds they took and their rate.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/WindowLoop.h"
#include "app/WindowStart.h"
#include "art/FontTable.h"
#include "art/SpriteArt.h"
#include "platform/files/IniFileStore.h"
#include "platform/files/ScoreFile.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlTextEntry.h"
#include "platform/sdl/SdlWindow.h"

namespace {

using namespace velmora;

// Asks the loop to end, from SDL's timer thread, as closing the window would.
Uint32 closeWindow(Uint32, void*) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
}

int measure(double seconds, const std::string& dataDir) {
    SdlWindow window("velmora_window_rate", VELMORA_FONT_DIR, gameFonts(), paintSprite,
                     spriteMetrics);
    if (!window.ok()) {
        std::fprintf(stderr, "velmora_window_rate: no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_StopTextInput();
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    IniFileStore settings(dataDir);
    ScoreFile scores(dataDir);
    SdlDevice device;
    SdlTextEntry entry(window, [](const std::string& typed) { return typed; });
    WindowGame game(window, 7, settings, scores, device, entry);
    game.session.start();
    // The loop's clock starts at its first refresh, right at run(), with a step at once; the
    // steps after that one are the ones the seconds paid for. The quit comes within a
    // refresh of the deadline: a step at most, in the steps of many seconds.
    const double start = monotonicSeconds();
    SDL_AddTimer(static_cast<Uint32>(seconds * 1000), closeWindow, nullptr);
    game.loop.run();
    const double took = monotonicSeconds() - start;
    const long long steps = game.loop.frames().stepsRun();
    std::printf("steps %lld seconds %.4f rate %.3f\n", steps, took,
                static_cast<double>(steps - 1) / took);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 20;
    std::string dataDir = ".";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seconds") {
            seconds = std::strtod(argv[i + 1], nullptr);
        } else if (option == "--data-dir") {
            dataDir = argv[i + 1];
        } else {
            std::fprintf(stderr, "velmora_window_rate: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if ((argc - 1) % 2 != 0 || seconds <= 0) {
        std::fprintf(stderr, "usage: velmora_window_rate [--seconds S] [--data-dir DIR]\n");
        return 2;
    }
    // The timer closes the window once the seconds are up.
    SdlLibraries sdl({}, SDL_INIT_TIMER);
    if (!sdl.ok()) {
        std::fprintf(stderr, "velmora_window_rate: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    return measure(seconds, dataDir);
}
