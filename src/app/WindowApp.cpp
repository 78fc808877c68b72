#include "app/WindowApp.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <iostream>

#include "app/GameSession.h"
#include "app/ObjectLookup.h"
#include "app/ScreenLook.h"
#include "art/SoundArt.h"
#include "art/SpriteArt.h"
#include "core/ScreenNames.h"
#include "platform/Absent.h"
#include "platform/DrawList.h"
#include "platform/SeededRandom.h"
#include "platform/files/IniFileStore.h"
#include "platform/files/ScoreFile.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlDialogs.h"
#include "platform/sdl/SdlWindow.h"

namespace velmora {

namespace {

// Set from SDL's event filter, which a phone may call on another thread just before it
// stops the app: the loop must not wait for the event queue to learn of it.
std::atomic<bool> gInBackground{false};

int backgroundFilter(void* audio, SDL_Event* e) {
    switch (e->type) {
        case SDL_APP_WILLENTERBACKGROUND:
            gInBackground = true;
            static_cast<SdlAudio*>(audio)->pause();
            return 0;
        case SDL_APP_DIDENTERFOREGROUND:
            gInBackground = false;
            static_cast<SdlAudio*>(audio)->resume();
            return 0;
        default:
            return 1;
    }
}

struct SdlLibraries {
    bool ok = false;
    SdlLibraries() {
        // The back button is the game's to answer, not the system's.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        // Joystick and game-controller start-up can stall for seconds; the game uses neither.
        ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) == 0 && TTF_Init() == 0;
    }
    ~SdlLibraries() {
        TTF_Quit();
        SDL_Quit();
    }
};

std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                      std::chrono::system_clock::now().time_since_epoch().count());
}

// What the window adds to a session: the pointer queue and the keys of the desktop.
class WindowLoop {
  public:
    WindowLoop(SdlWindow& window, SdlAudio& audio, SdlDevice& device, GameSession& session)
        : window_(window), audio_(audio), device_(device), session_(session) {}

    void run() {
        const Uint64 tick = SDL_GetPerformanceFrequency() / 60;
        while (!device_.quitRequested()) {
            if (!readEvents()) break;
            if (gInBackground || minimized_) {
                SDL_WaitEventTimeout(nullptr, 200);
                // What was on the screen may be gone when the app comes back.
                dirty_ = true;
                continue;
            }
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            session_.runFrame(nextPointer());
            if (device_.quitRequested()) break;
            // A presented frame is paced by the present (vsync, or its own wait); a frame
            // left undrawn waits here, so the logic keeps its 60 frames a second without
            // spinning.
            if (!drawFrame() && !waitUntil(frameStart + tick)) break;
        }
    }

    // A dialog draws the scene under itself, over what the window showed.
    void drawScene(Canvas& canvas) {
        drawScreen(canvas, session_.stage);
        dirty_ = true;
    }

  private:
    bool readEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (!handle(e)) return false;
        }
        return true;
    }

    // Sleeps in the event queue until the counter reaches deadline, taking the events that
    // come meanwhile; false once the program is to end.
    bool waitUntil(Uint64 deadline) {
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        for (;;) {
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now >= deadline) return true;
            // Rounded up: waking a little late is better than polling out the last fraction.
            const auto ms = static_cast<int>(((deadline - now) * 1000 + frequency - 1) / frequency);
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, ms) && !handle(e)) return false;
            if (!readEvents()) return false;
        }
    }

    bool handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                device_.quit();
                return false;
            case SDL_WINDOWEVENT:
                windowEvent(e.window);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The sprites were painted into textures that are gone or blank now.
                window_.canvas().forgetPictures();
                dirty_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    const SDL_FPoint p = window_.toGame(e.button.x, e.button.y);
                    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                    pointer_.push_back({down, !down, p.x, p.y});
                }
                break;
            case SDL_KEYDOWN:
                key(e.key);
                break;
            default:
                break;
        }
        return true;
    }

    void windowEvent(const SDL_WindowEvent& w) {
        // Shown, exposed, resized, restored: the window's picture may need drawing again.
        dirty_ = true;
        if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED) window_.fitOutput();
        if (w.event == SDL_WINDOWEVENT_MINIMIZED) {
            minimized_ = true;
            audio_.pause();
        }
        if (w.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
            minimized_ = false;
            audio_.resume();
        }
    }

    void key(const SDL_KeyboardEvent& k) {
        const SDL_Keycode sym = k.keysym.sym;
        const bool alt = k.keysym.mod & KMOD_ALT;
        if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
            window_.toggleFullscreen();
            return;
        }
        // The phone's back button (Escape on a desktop) takes the screen's way out: the stop
        // question during a game, the quit question on the menu, the menu button elsewhere.
        if ((sym == SDLK_AC_BACK || sym == SDLK_ESCAPE) && !k.repeat) {
            for (const char* exit : {"BtnParar", "BtnSair", "BtnMenu"}) {
                if (findByName(session_.stage, exit)) {
                    tapObject(exit);
                    break;
                }
            }
            return;
        }
        // A letter typed on the board acts as a tap on its key.
        if (sym >= SDLK_a && sym <= SDLK_z && !k.repeat &&
            !(k.keysym.mod & (KMOD_CTRL | KMOD_ALT))) {
            tapObject(std::string("Tecla:") + static_cast<char>(sym));
        }
    }

    void tapObject(const std::string& name) {
        Object* o = findByName(session_.stage, name);
        if (!o) return;
        const double x = o->centreX(), y = o->centreY();
        pointer_.push_back({true, false, x, y});
        pointer_.push_back({false, true, x, y});
    }

    // One press or release a frame, so a fast double tap is still two taps.
    PointerFrame nextPointer() {
        if (pointer_.empty()) return {};
        PointerFrame p = pointer_.front();
        pointer_.pop_front();
        return p;
    }

    // Draws and presents the frame unless it is the picture already on the screen;
    // true when it presented.
    bool drawFrame() {
        scene_.clear(backgroundOf(session_.stage.screen()));
        drawScreen(scene_, session_.stage);
        if (!dirty_ && scene_ == shown_) return false;
        SdlCanvas& canvas = window_.canvas();
        canvas.beginFrame(scene_.background());
        scene_.replay(canvas);
        canvas.endFrame();
        window_.present();
        std::swap(scene_, shown_);
        dirty_ = false;
        return true;
    }

    SdlWindow& window_;
    SdlAudio& audio_;
    SdlDevice& device_;
    GameSession& session_;
    std::deque<PointerFrame> pointer_;
    bool minimized_ = false;
    DrawList scene_{window_.canvas()};
    DrawList shown_{window_.canvas()};
    bool dirty_ = true;
};

}  // namespace

int runWindow(const std::string& dataDir) {
    SdlLibraries sdl;
    if (!sdl.ok) {
        std::cerr << "velmora: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    SdlWindow window("Velmora", VELMORA_FONT_DIR, paintSprite, spriteMetrics);
    if (!window.ok()) {
        std::cerr << "velmora: cannot open the window: " << SDL_GetError() << "\n";
        return 1;
    }
    // Desktop SDL starts with text input on; only the name prompt wants it.
    SDL_StopTextInput();
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);

    SdlAudio audio(synthesizeSound);
    SDL_SetEventFilter(backgroundFilter, &audio);
    SeededRandom random(clockSeed());
    IniFileStore settings(dataDir);
    ScoreFile scores(dataDir);
    SdlDevice device;
    AbsentPlayGames playGames;
    AbsentAdverts adverts;
    AbsentAnalytics analytics;
    WindowLoop* loop = nullptr;
    SdlDialogs dialogs(
        window,
        [&loop](Canvas& c) {
            if (loop) loop->drawScene(c);
        },
        [&device] { device.quit(); });
    Services services{dialogs, audio,     random,  settings, scores,
                      device,  playGames, adverts, analytics};
    GameSession session(services);
    WindowLoop windowLoop(window, audio, device, session);
    loop = &windowLoop;
    session.start();
    windowLoop.run();
    SDL_SetEventFilter(nullptr, nullptr);
    return 0;
}

}  // namespace velmora
