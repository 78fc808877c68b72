#include "app/WindowApp.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/Signals.h"
#include "app/WindowLoop.h"
#include "app/WindowStart.h"
#include "art/FontTable.h"
#include "art/IconArt.h"
#include "art/SpriteArt.h"
#include "platform/files/IniFileStore.h"
#include "platform/files/KeptGameFile.h"
#include "platform/files/KeptGameThread.h"
#include "platform/files/ScoreFile.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlTextEntry.h"
#include "platform/sdl/SdlWindow.h"

namespace velmora {

namespace {

// SDL's event filter, which a phone may call on another thread just before it stops the app.
int backgroundFilter(void* loop, SDL_Event* e) {
    switch (e->type) {
        case SDL_APP_WILLENTERBACKGROUND:
            static_cast<WindowLoop*>(loop)->setBackground(true);
            return 0;
        case SDL_APP_DIDENTERFOREGROUND:
            static_cast<WindowLoop*>(loop)->setBackground(false);
            return 0;
        default:
            return 1;
    }
}

// The window carries the game's own icon, for the task bar and the window switcher.
void setWindowIcon(SDL_Window* window) {
    constexpr int kSize = 64;
    std::vector<std::uint32_t> pixels = paintIcon(kSize);
    if (pixels.empty()) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32,
                                                           kSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

int runWindow(const std::string& dataDir, const std::string& fontDir) {
    // The back button is the game's to answer, not the system's.
    SdlLibraries sdl({{SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"}});
    if (!sdl.ok()) {
        std::cerr << "velmora: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    // SDL has put its handler of SIGTERM in place by now.
    hangUpAsTerminate();
    // VELMORA_WINDOW_DRAW=surface or renderer takes one way of drawing whatever the window
    // would pick, to compare them.
    SdlWindow window("Velmora", fontDir, gameFonts(), paintSprite, spriteMetrics,
                     windowDrawingNamed(std::getenv("VELMORA_WINDOW_DRAW")));
    if (!window.unreadableFont().empty()) {
        std::cerr << "velmora: cannot open the font " << window.unreadableFont() << "\n";
        return 1;
    }
    if (!window.ok()) {
        std::cerr << "velmora: cannot open the window: " << SDL_GetError() << "\n";
        return 1;
    }
    setWindowIcon(window.window());
    // Desktop SDL starts with text input on; only the name prompt wants it.
    SDL_StopTextInput();
    std::error_code ignored;
    if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ignored);

    IniFileStore settings(dataDir);
    ScoreFile scores(dataDir);
    // Kept away from the frame: the disk's flush never holds a refresh. Made before the
    // game, so it outlives it and writes what the game's last moments handed over.
    KeptGameFile keptFile(dataDir, std::cerr);
    KeptGameThread kept(keptFile);
    SdlDevice device;
    SdlTextEntry entry(window, keptInField);
    WindowGame game(window, clockSeed(), settings, scores, device, entry, &kept);
    SDL_SetEventFilter(backgroundFilter, &game.loop);
    // A settings file of megabytes is read while the window already shows and answers.
    game.session.startOffTheFrame = true;
    game.session.start();
    game.loop.run();
    SDL_SetEventFilter(nullptr, nullptr);
    return 0;
}

}  // namespace velmora
