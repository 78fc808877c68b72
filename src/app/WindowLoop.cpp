#include "app/WindowLoop.h"

#include <cmath>
#include <functional>
#include <iostream>

#include "app/ObjectLookup.h"
#include "art/ScreenLook.h"
#include "core/ScreenNames.h"
#include "wordbank/KeptGame.h"

namespace velmora {

namespace {
constexpr double kBlink = 0.5;
constexpr double kBackgroundNap = 0.2;
}  // namespace

double monotonicSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

WindowLoop::WindowLoop(SdlWindow& window, SdlAudio& audio, GameSession& session, TextEntry& entry)
    : window_(window), audio_(audio), session_(session), panel_(window, entry), loop_(session) {}

WindowLoop::~WindowLoop() {
    waitForWork();
}

bool WindowLoop::workDone() {
    Dialogs& dialogs = session_.ctx.services.dialogs;
    if (!dialogs.working()) return true;
    if (runner_) return runnerDone();
    if (!worker_.joinable()) {
        std::function<void()> work = dialogs.takeWork();
        workFinished_ = false;
        worker_ = std::thread([this, work = std::move(work)] {
            if (work) work();
            workFinished_ = true;
        });
        return false;
    }
    if (!workFinished_) return false;
    worker_.join();
    // Only this work's end may finish it: a flag left over would end the next one unrun.
    workFinished_ = false;
    dirty_ = true;
    session_.finishWork();
    return !dialogs.working();
}

bool WindowLoop::runnerDone() {
    if (!runnerStarted_) {
        runnerStarted_ = true;
        workFinished_ = false;
        runner_(session_.ctx.services.dialogs.takeWork(), [this] { workFinished_ = true; });
    }
    if (!workFinished_) return false;
    runnerStarted_ = false;
    dirty_ = true;
    session_.finishWork();
    return !session_.ctx.services.dialogs.working();
}

// The program is ending: work asked for is done first, as a save must be, whether it runs
// on the worker now, has run there, or was asked in the last step and not started yet; then
// its rest runs, so what it has to tell is told. A rest may ask for more work.
void WindowLoop::waitForWork() {
    // Work handed to a runner (a page's) ends on the page's side: nothing here can wait for it.
    if (runner_) return;
    Dialogs& dialogs = session_.ctx.services.dialogs;
    while (dialogs.working()) {
        if (worker_.joinable()) {
            worker_.join();
        } else if (std::function<void()> work = dialogs.takeWork()) {
            work();
        }
        workFinished_ = false;
        session_.finishWork();
    }
}

bool WindowLoop::quitting() const {
    return session_.ctx.services.device.quitRequested();
}

void WindowLoop::run() {
    for (;;) {
        const double now = monotonicSeconds();
        if (!tick(now)) return;
        const double wait = nextWakeAt(now) - monotonicSeconds();
        // Rounded up: waking a little late is better than polling out the last fraction,
        // and the clock makes up the difference at the next refresh.
        if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
    }
}

bool WindowLoop::tick(double now) {
    ++refreshes_;
    if (!readEvents() || quitting()) return false;
    if (background_ || minimized_) {
        if (!keptForBackground_) keepNow();
        keptForBackground_ = true;
        loop_.hold(now);
        // What was on the screen may be gone when the app comes back.
        dirty_ = true;
        return true;
    }
    keptForBackground_ = false;
    if (!workDone()) {
        loop_.hold(now);
        drawFrame(now);
        return true;
    }
    if (dialogOpen()) {
        if (auto a = panel_.poll()) answer(*a);
    }
    if (!dialogOpen()) loop_.tick(now);
    if (quitting()) return false;
    // Work a step asked for starts now, not at the next refresh: a quit read first there
    // would find it not started.
    workDone();
    if (session_.held()) loop_.hold(now);
    drawFrame(now);
    return true;
}

void WindowLoop::setBackground(bool inBackground) {
    background_ = inBackground;
    if (inBackground) {
        // Maybe on the phone's thread, where the game's state is not to be read: what the
        // game handed over last is written before the app may be stopped.
        session_.ctx.services.keeper.finish();
        audio_.pause();
    } else {
        audio_.resume();
    }
}

void WindowLoop::keepNow() {
    // On the wheel the game between two spins is a kept point of its own; on the board the
    // one kept at its entry stands, and the other screens hold no game in progress.
    if (session_.stage.screen() == screen::jogo) {
        keepInProgress(session_.state, session_.ctx.services.keeper);
    }
}

bool WindowLoop::dialogOpen() {
    const DialogRequest* open = session_.dialog();
    if (!open) {
        if (panel_.shown()) panel_.close();
        return false;
    }
    panel_.show(*open);
    return true;
}

void WindowLoop::answer(const DialogAnswer& answer) {
    panel_.close();
    dirty_ = true;
    // The rest of the frame the dialog held runs here, and may open the next dialog.
    session_.answer(answer);
}

double WindowLoop::nextWakeAt(double now) const {
    if (background_ || minimized_) return now + kBackgroundNap;
    if (worker_.joinable()) return now + FrameClock::kStep;
    if (panel_.shown()) return (std::floor(now / kBlink) + 1) * kBlink;
    return loop_.nextStepAt();
}

bool WindowLoop::readEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (!handle(e)) return false;
    }
    return true;
}

bool WindowLoop::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            session_.ctx.services.device.quit();
            waitForWork();
            // A dialog still open answers no, as its back button would. A message that the
            // closing window cannot show any more (how a save ended) still reaches the player.
            if (const DialogRequest* open = session_.dialog();
                open && open->kind == DialogKind::Message) {
                std::cerr << "velmora: " << open->text << "\n";
            }
            if (dialogOpen()) answer({false, {}});
            return false;
        case SDL_WINDOWEVENT:
            windowEvent(e.window);
            return true;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The sprites were painted into textures that are gone or blank now.
            window_.canvas().forgetPictures();
            dirty_ = true;
            return true;
        case SDL_KEYDOWN:
            if (windowKey(e.key)) return true;
            break;
        default:
            break;
    }
    if (dialogOpen()) {
        if (auto a = panel_.handle(e)) answer(*a);
        dirty_ = true;
        return true;
    }
    if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
        e.button.button == SDL_BUTTON_LEFT) {
        const SDL_FPoint p = window_.toGame(e.button.x, e.button.y);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        loop_.queue({down, !down, p.x, p.y});
    } else if (e.type == SDL_KEYDOWN) {
        gameKey(e.key);
    }
    return true;
}

void WindowLoop::windowEvent(const SDL_WindowEvent& w) {
    // Shown, exposed, resized, restored: the window's picture may need drawing again, and
    // showing again whole where the window keeps it.
    dirty_ = true;
    window_.showWhole();
    if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window_.fitOutput();
        panel_.refit();
    }
    // A window left may be closed, or its desktop shut down, without another word.
    if (w.event == SDL_WINDOWEVENT_FOCUS_LOST) keepNow();
    if (w.event == SDL_WINDOWEVENT_MINIMIZED) {
        minimized_ = true;
        audio_.pause();
    }
    if (w.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
        minimized_ = false;
        audio_.resume();
    }
}

// The window's own keys, taken whatever is open.
bool WindowLoop::windowKey(const SDL_KeyboardEvent& k) {
    const SDL_Keycode sym = k.keysym.sym;
    const bool alt = k.keysym.mod & KMOD_ALT;
    if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
        window_.toggleFullscreen();
        panel_.refit();
        dirty_ = true;
        return true;
    }
    return false;
}

void WindowLoop::gameKey(const SDL_KeyboardEvent& k) {
    const SDL_Keycode sym = k.keysym.sym;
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
    if (sym >= SDLK_a && sym <= SDLK_z && !k.repeat && !(k.keysym.mod & (KMOD_CTRL | KMOD_ALT))) {
        tapObject(std::string("Tecla:") + static_cast<char>(sym));
    }
}

void WindowLoop::tapObject(const std::string& name) {
    Object* o = findByName(session_.stage, name);
    if (!o) return;
    const double x = o->centreX(), y = o->centreY();
    loop_.queue({true, false, x, y});
    loop_.queue({false, true, x, y});
}

// Draws and presents the frame unless it is the picture already on the screen; true when
// it presented. An open dialog is drawn over the scene as the frame that opened it left it.
bool WindowLoop::drawFrame(double now) {
    scene_.clear(backgroundOf(session_.stage.screen()));
    drawScreen(scene_, session_.stage);
    if (panel_.shown()) panel_.draw(scene_, std::fmod(now, 2 * kBlink) < kBlink);
    if (!dirty_ && scene_ == shown_) return false;
    window_.readyFrame();
    SdlCanvas& canvas = window_.canvas();
    canvas.beginFrame(scene_.background());
    scene_.replay(canvas);
    canvas.endFrame();
    window_.present();
    std::swap(scene_, shown_);
    dirty_ = false;
    return true;
}

}  // namespace velmora
