#pragma once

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

    // Builds the first screen, inicio, as frame 0; its start-up moves on to the menu.
    void start();
    void runFrame(const PointerFrame& pointer) { stage.runFrame(pointer); }

    GameState state;
    Stage stage;
    Context ctx;
};

// Puts the seven screens into the runtime.
void registerScreens(Stage& stage, Context& ctx);

}  // namespace velmora
