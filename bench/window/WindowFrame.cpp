// What a spinning wheel costs a real window a frame: the game put together as the program
// puts it together for a window, led to the wheel screen, then each frame a step of the
// logic, the frame drawn and presented, the wheel thrown again whenever it stops. The
// window draws as it picks, or as VELMORA_WINDOW_DRAW tells it. `make bench` runs it on a
// private X server, with and without the measured frames, against the blank's window modes.
//
//   velmora_window_frame [--frames N] [--data-dir DIR]   (N up to 600)
//
// Prints one line: how the window drew, the frames drawn with the wheel turning, and the
// main thread's CPU seconds.
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/ObjectLookup.h"
#include "app/WindowStart.h"
#include "art/FontTable.h"
#include "art/ScreenLook.h"
#include "art/SpriteArt.h"
#include "platform/files/IniFileStore.h"
#include "platform/files/ScoreFile.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlTextEntry.h"
#include "platform/sdl/SdlWindow.h"

namespace {

using namespace velmora;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool wheelTurning(GameSession& session) {
    Object* wheel = findByName(session.stage, "Roda");
    if (!wheel) return false;
    Fields fields;
    wheel->fields(fields);
    for (const auto& [name, value] : fields) {
        if (name == "spinning") return std::get<long long>(value) != 0;
    }
    return false;
}

// One step of the logic with the given input, dialogs answered as a player would (the name
// prompt with a name, its save done at once), then the frame drawn and presented.
void frame(SdlWindow& window, GameSession& session, const PointerFrame& input) {
    session.runFrame(input);
    Dialogs& dialogs = session.ctx.services.dialogs;
    for (int i = 0; i < 8 && (session.dialog() || dialogs.working()); ++i) {
        if (session.dialog()) session.answer({true, "Ana"});
        // The save that the name leads to, done here rather than on a thread of its own.
        if (dialogs.working()) {
            if (std::function<void()> work = dialogs.takeWork()) work();
            session.finishWork();
        }
    }
    window.readyFrame();
    SdlCanvas& canvas = window.canvas();
    canvas.beginFrame(backgroundOf(session.stage.screen()));
    drawScreen(canvas, session.stage);
    canvas.endFrame();
    window.present();
    if (std::getenv("DBG")) {
        long long a = 0;
        for (auto& b : canvas.drawnBoxes()) a += (long long)b.w * b.h;
        std::fprintf(stderr, "area %lld n %zu\n", a, canvas.drawnBoxes().size());
    }
    SDL_PumpEvents();
}

void tap(SdlWindow& window, GameSession& session, const char* name) {
    Object* o = findByName(session.stage, name);
    if (!o) return;
    frame(window, session, {true, false, o->centreX(), o->centreY()});
    frame(window, session, {false, true, o->centreX(), o->centreY()});
}

int measure(long frames, const std::string& dataDir) {
    SdlWindow window("velmora_window_frame", VELMORA_FONT_DIR, gameFonts(), paintSprite,
                     spriteMetrics, windowDrawingNamed(std::getenv("VELMORA_WINDOW_DRAW")));
    if (!window.ok()) {
        std::fprintf(stderr, "velmora_window_frame: no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_StopTextInput();
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    IniFileStore settings(dataDir);
    ScoreFile scores(dataDir);
    SdlDevice device;
    SdlTextEntry entry(window, [](const std::string& typed) { return typed; });
    // A seed whose throws (each with its factor, as a window throws) lose the turn.
    WindowGame game(window, 6, settings, scores, device, entry);
    GameSession& session = game.session;
    session.start();
    const auto run = [&](int n) {
        for (int i = 0; i < n; ++i) frame(window, session, {});
    };
    // To the wheel screen past the round's advert.
    tap(window, session, "BtnJogar");
    tap(window, session, "Btn1Jogador");
    for (int i = 0; i < 600 && session.stage.screen() != "jogo"; ++i) run(1);
    run(80);
    if (session.stage.screen() != "jogo") {
        std::fprintf(stderr, "velmora_window_frame: no wheel screen (on %s)\n",
                     session.stage.screen().c_str());
        return 1;
    }
    // Strong throws, each as soon as the wheel waits for one; with this seed each of them
    // loses the turn, so the wheel screen stays and the wheel turns nearly throughout.
    const double start = threadSeconds();
    long turning = 0;
    for (long i = 0; i < frames; ++i) {
        if (!wheelTurning(session) && i + 1 < frames) {
            frame(window, session, {true, false, 1000, 360});
            frame(window, session, {false, true, 200, 360});
            ++i;
        } else {
            frame(window, session, {});
        }
        turning += wheelTurning(session);
    }
    const double mainThread = threadSeconds() - start;
    std::printf("drawing %s turning %ld of %ld main_cpu %.6f\n",
                window.drawsIntoSurface() ? "surface" : "renderer", turning, frames, mainThread);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 600;
    std::string dataDir = ".";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--frames") {
            frames = std::strtol(argv[i + 1], nullptr, 10);
        } else if (option == "--data-dir") {
            dataDir = argv[i + 1];
        } else {
            std::fprintf(stderr, "velmora_window_frame: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if ((argc - 1) % 2 != 0 || frames < 0 || frames > 600) {
        std::fprintf(stderr, "usage: velmora_window_frame [--frames N] [--data-dir DIR]\n");
        return 2;
    }
    SdlLibraries sdl({});
    if (!sdl.ok()) {
        std::fprintf(stderr, "velmora_window_frame: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    return measure(frames, dataDir);
}
