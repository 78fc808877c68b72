#pragma once

#include <functional>

#include "core/Context.h"
#include "core/GameState.h"
#include "platform/Services.h"
#include "runtime/Stage.h"

namespace velmora {

// One run of the game: its state, its runtime with the seven screens, and the context
// that ties them to the platform.
class GameSession {
  public:
    explicit GameSession(Services& services);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Builds the first screen, inicio, as frame 0; its start-up moves on to the menu. The
    // start-up's reading of the files is done here, before start returns, unless the front
    // end takes it off the frame (startOffTheFrame): the menu then comes once it is read.
    void start();
    bool startOffTheFrame = false;
    // Runs one frame, or does nothing while a dialog holds the last one.
    void runFrame(const PointerFrame& pointer);
    // A dialog or slow work holds the frame.
    bool held() const { return ctx.services.dialogs.holds(); }
    // The dialog that holds the frame, or null.
    const DialogRequest* dialog() const { return ctx.services.dialogs.open(); }
    // Gives the open dialog its answer and goes on with the frame it held.
    void answer(const DialogAnswer& answer);
    // Slow work that holds the frame has run: its rest runs and the frame goes on.
    void finishWork();

    // A front end that answers dialogs at once (headless play, tests) answers here, before
    // start or a frame returns; the window leaves this empty and answers in later refreshes.
    std::function<void(Dialogs&)> answerAtOnce;

  private:
    void settle();

  public:
    GameState state;
    Stage stage;
    Shown shown;
    Context ctx;
};

// Puts the seven screens into the runtime.
void registerScreens(Stage& stage, Context& ctx);

}  // namespace velmora
