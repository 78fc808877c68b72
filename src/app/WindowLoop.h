#pragma once

#include <SDL.h>

#include <atomic>
#include <functional>
#include <thread>

#include "app/FrameLoop.h"
#include "app/GameSession.h"
#include "platform/DrawList.h"
#include "platform/sdl/DialogPanel.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextEntry.h"

namespace velmora {

// The game in a window, one display refresh at a time. A desktop calls run(), which sleeps
// between refreshes; a browser calls tick() from its own frame callback. Either way the
// logic steps on the fixed 60 Hz clock and a dialog is a state of this loop, not a loop of
// its own.
class WindowLoop {
  public:
    WindowLoop(SdlWindow& window, SdlAudio& audio, GameSession& session, TextEntry& entry);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Where there are no threads (a browser page), slow work is handed to a runner that
    // calls done, on the frame's thread, once the work has run and what it wrote is kept:
    // at once, or from a later callback of the page. The frame is held until then.
    using WorkRunner = std::function<void(std::function<void()> work, std::function<void()> done)>;
    void runWorkWith(WorkRunner runner) { runner_ = std::move(runner); }

    // One refresh: takes the events, runs the steps real time owes (none while a dialog
    // waits or the game is in the background), draws at most one frame. now is seconds on a
    // monotonic clock; false once the program is to end.
    bool tick(double now);
    // Refreshes until the program ends.
    void run();
    // The phone or the page sent the game to the background, or brought it back. Going,
    // it waits for the game in progress to be kept: a phone may stop the app right after.
    void setBackground(bool inBackground);
    // Keeps the game in progress as it stands now, before the window or the page may go.
    void keepNow();
    const FrameLoop& frames() const { return loop_; }
    long long refreshes() const { return refreshes_; }

  private:
    bool readEvents();
    bool handle(const SDL_Event& e);
    void windowEvent(const SDL_WindowEvent& w);
    bool windowKey(const SDL_KeyboardEvent& k);
    void gameKey(const SDL_KeyboardEvent& k);
    void tapObject(const std::string& name);
    void answer(const DialogAnswer& answer);
    // Starts or finishes the slow work that holds the frame; true once none is left.
    bool workDone();
    bool runnerDone();
    void waitForWork();
    bool dialogOpen();
    bool drawFrame(double now);
    // When the next refresh is due: the next step, the caret's blink, or a while in the
    // background (events wake the loop earlier).
    double nextWakeAt(double now) const;
    bool quitting() const;

    SdlWindow& window_;
    SdlAudio& audio_;
    GameSession& session_;
    DialogPanel panel_;
    FrameLoop loop_;
    DrawList scene_{window_.canvas()};
    DrawList shown_{window_.canvas()};
    bool dirty_ = true;
    bool minimized_ = false;
    // Set from SDL's event filter, which a phone may call on another thread just before it
    // stops the app: the loop must not wait for the event queue to learn of it.
    std::atomic<bool> background_{false};
    // The background as the frame last saw it, to keep the game once on the way there.
    bool keptForBackground_ = false;
    long long refreshes_ = 0;
    // Slow work runs here while the window goes on drawing.
    std::thread worker_;
    std::atomic<bool> workFinished_{false};
    WorkRunner runner_;
    bool runnerStarted_ = false;
};

// Seconds on a monotonic clock.
double monotonicSeconds();

}  // namespace velmora
