// The game in a browser page: the same session, screens and window loop as the desktop, over
// the page's own storage, text field and device. The page calls one frame per display
// refresh; the loop steps the logic on its 60 Hz clock and draws at most once.

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Dump.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/WindowLoop.h"
#include "app/WindowStart.h"
#include "art/FontTable.h"
#include "art/SpriteArt.h"
#include "core/ScreenNames.h"
#include "platform/Dialogs.h"
#include "platform/files/IniFileStore.h"
#include "platform/files/KeptGameFile.h"
#include "platform/files/ScoreFile.h"
#include "platform/headless/EventLog.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/PageDevice.h"
#include "platform/web/PageStorage.h"
#include "platform/web/PageTextEntry.h"

namespace velmora {
namespace {

// Where the page keeps the data files (page/pre.js fills it from the browser's storage).
constexpr const char* kDataFolder = "/data";

EM_JS(void, pageAttach, (void* app), { Module['velmoraAttach'](app); });
EM_JS(void, pageFirstMenuFrame, (), { Module['velmoraFirstMenuFrame'](); });
EM_JS(void, pageEnded, (), { Module['velmoraEnded'](); });
// The page may have been hidden or turned upright before the program started.
EM_JS(void, pageApplyPause, (), { Module['velmoraApplyPause'](); });

const char* kindName(DialogKind kind) {
    switch (kind) {
        case DialogKind::Message:
            return "message";
        case DialogKind::Question:
            return "question";
        case DialogKind::Prompt:
            return "prompt";
    }
    return "message";
}

}  // namespace

// Everything one page runs, built once and kept until the player quits.
class WebApp {
  public:
    explicit WebApp(std::uint64_t seed)
        // SDL's keys come from the canvas alone: what the player types into the page's own
        // name field must reach the field, not the game's keys.
        : sdl_({{SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas"}}),
          window_("Velmora", VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics),
          settings_(kDataFolder, keptWrites(storage_)),
          scores_(kDataFolder, keptWrites(storage_)),
          kept_(kDataFolder, std::cerr, keptWrites(storage_)),
          entry_(window_, keptInField),
          game_(window_, seed, settings_, scores_, device_, entry_, &kept_) {
        // A page has one thread: a save runs on it, within the page's hold on its storage,
        // and the frame waits until the browser has kept it (or refused).
        game_.loop.runWorkWith([this](std::function<void()> work, std::function<void()> done) {
            storage_.hold(std::move(work), std::move(done));
        });
        SDL_StopTextInput();
    }

    bool ok() const { return window_.ok(); }
    void start() { game_.session.start(); }

    // One display refresh; false once the program has ended.
    bool tick(double now) {
        if (!game_.loop.tick(now)) return false;
        // A paused loop draws nothing: the first menu frame is the first one drawn.
        if (!menuShown_ && !paused_ && game_.session.stage.screen() == screen::menu) {
            menuShown_ = true;
            pageFirstMenuFrame();
        }
        return true;
    }
    // The phone's back gesture, as the page saw it: the game takes it as its back key, which
    // asks what Escape asks (the stop question in a game, the quit question on the menu) or
    // answers no to an open dialog.
    void back() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        e.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // The page is hidden, left or frozen: a phone may discard it without another word.
    void keep() {
        game_.loop.keepNow();
        // What the board's entry kept may still wait for the copy: asked for again, so that
        // a page that stays hidden has it in the browser's storage.
        storage_.flushSoon();
    }
    void pause(bool paused) {
        paused_ = paused;
        game_.loop.setBackground(paused);
    }

    long long frame() const { return game_.session.stage.frame(); }
    long long refreshes() const { return game_.loop.refreshes(); }
    const char* screen() {
        text_ = game_.session.stage.screen();
        return text_.c_str();
    }
    // The same line as the headless run's dump, without its line break.
    const char* dump() {
        std::ostringstream out;
        EventLog log(out, [this] { return game_.session.stage.frame(); });
        log.rawEvent("dump", dumpFields(game_.session));
        text_ = out.str();
        if (!text_.empty() && text_.back() == '\n') text_.pop_back();
        return text_.c_str();
    }
    const char* dialog() const {
        const DialogRequest* open = game_.session.dialog();
        return open ? kindName(open->kind) : nullptr;
    }
    const char* dialogText() const {
        const DialogRequest* open = game_.session.dialog();
        return open ? open->text.c_str() : nullptr;
    }

  private:
    SdlLibraries sdl_;
    SdlWindow window_;
    PageStorage storage_;
    IniFileStore settings_;
    ScoreFile scores_;
    // Kept where it is asked: the page has one thread, and its folder is in memory.
    KeptGameFile kept_;
    PageDevice device_;
    PageTextEntry entry_;
    WindowGame game_;
    bool menuShown_ = false;
    bool paused_ = false;
    std::string text_;  // what the last query returned, kept until the next
};

namespace {

void refresh(void* arg) {
    auto* app = static_cast<WebApp*>(arg);
    if (app->tick(emscripten_get_now() / 1000.0)) return;
    emscripten_cancel_main_loop();
    delete app;
    pageEnded();
}

}  // namespace
}  // namespace velmora

// What the page asks the running game (page/page.js, window.velmora).
extern "C" {
EMSCRIPTEN_KEEPALIVE double velmora_frame(velmora::WebApp* app) {
    return static_cast<double>(app->frame());
}
EMSCRIPTEN_KEEPALIVE double velmora_refreshes(velmora::WebApp* app) {
    return static_cast<double>(app->refreshes());
}
EMSCRIPTEN_KEEPALIVE const char* velmora_screen(velmora::WebApp* app) {
    return app->screen();
}
EMSCRIPTEN_KEEPALIVE const char* velmora_dump(velmora::WebApp* app) {
    return app->dump();
}
EMSCRIPTEN_KEEPALIVE const char* velmora_dialog(velmora::WebApp* app) {
    return app->dialog();
}
EMSCRIPTEN_KEEPALIVE const char* velmora_dialog_text(velmora::WebApp* app) {
    return app->dialogText();
}
EMSCRIPTEN_KEEPALIVE void velmora_pause(velmora::WebApp* app, int paused) {
    app->pause(paused != 0);
}
EMSCRIPTEN_KEEPALIVE void velmora_back(velmora::WebApp* app) {
    app->back();
}
// What the name field may hold of a typed text: the window's field rule, in memory the page
// frees, so the page's field and the window's keep the same characters.
EMSCRIPTEN_KEEPALIVE char* velmora_field_text(const char* typed) {
    const std::string kept = velmora::keptInField(typed);
    auto* out = static_cast<char*>(std::malloc(kept.size() + 1));
    if (out) std::memcpy(out, kept.c_str(), kept.size() + 1);
    return out;
}
EMSCRIPTEN_KEEPALIVE void velmora_keep(velmora::WebApp* app) {
    app->keep();
}
}

int main(int argc, char** argv) {
    using namespace velmora;
    // The page passes --seed N from its address (?seed=N), for a stream of rounds that a
    // headless run with the same seed plays too; without it the clock seeds the game.
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = parseOptions(args);
    if (auto* e = std::get_if<OptionError>(&parsed)) {
        std::cerr << "velmora: " << e->message << "\n";
        return 2;
    }
    const bool seeded = !args.empty();
    auto app = std::make_unique<WebApp>(seeded ? std::get<Options>(parsed).run.seed : clockSeed());
    if (!app->ok()) {
        std::cerr << "velmora: cannot open the game's canvas: " << SDL_GetError() << "\n";
        return 1;
    }
    app->start();
    pageAttach(app.get());
    pageApplyPause();
    // The page owns the program from here on: one call a display refresh, until the end.
    emscripten_set_main_loop_arg(refresh, app.release(), 0, false);
    return 0;
}
