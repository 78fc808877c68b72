/*
 * Runs the game's frames on the stage and lets dialogs and slow work interrupt them. answer and
 * finishWork first tell Dialogs that the hold is dealt with, then resume the stage to go on with
 * the held frame. With answerAtOnce set, settle does both itself, so start and runFrame return
 * with nothing held.
 */
#include "app/GameSession.h"

#include "board/BoardScreen.h"
#include "core/ScreenNames.h"
#include "screens/Screens.h"
#include "wheel/WheelScreen.h"

namespace velmora {

GameSession::GameSession(Services& services) : ctx{state, services, stage, shown} {
    registerScreens(stage, ctx);
    // Both callbacks refer to services, which must therefore outlive their use by the stage.
    stage.stopRequested = [&services] { return services.device.quitRequested(); };
    stage.holdRequested = [&services] { return services.dialogs.holds(); };
}

void GameSession::start() {
    stage.start(screen::inicio);
    Dialogs& dialogs = ctx.services.dialogs;
    // The work runs here only when nothing else will do it: settle runs it when answerAtOnce is
    // set, and the front end does when startOffTheFrame is.
    if (!startOffTheFrame && !answerAtOnce && dialogs.working()) {
        if (auto work = dialogs.takeWork()) work();
        finishWork();
    }
    settle();
}

void GameSession::runFrame(const PointerFrame& pointer) {
    stage.runFrame(pointer);
    settle();
}

void GameSession::answer(const DialogAnswer& answer) {
    ctx.services.dialogs.answer(answer);
    stage.resume();
}

void GameSession::finishWork() {
    ctx.services.dialogs.finishWork();
    stage.resume();
}

// Headless play and tests run slow work where it is asked, so a run replays exactly.
void GameSession::settle() {
    if (!answerAtOnce) return;
    Dialogs& dialogs = ctx.services.dialogs;
    // A loop, because the resumed frame can stop again at another dialog or more work.
    while (dialogs.holds()) {
        if (dialogs.working()) {
            if (auto work = dialogs.takeWork()) work();
            dialogs.finishWork();
        } else {
            answerAtOnce(dialogs);
        }
        stage.resume();
    }
}

void registerScreens(Stage& stage, Context& ctx) {
    const std::pair<const char*, void (*)(Context&)> table[] = {
        {screen::inicio, buildInicio},           {screen::menu, buildMenu},
        {screen::jogadores, buildJogadores},     {screen::jogo, buildJogo},
        {screen::responder, buildResponder},     {screen::gameOver, buildGameOver},
        {screen::placarLocal, buildPlacarLocal},
    };
    // Not a structured binding: the browser's compiler (clang 14) cannot capture one.
    for (const auto& entry : table) {
        // Copied into the lambda, since table is gone by the time a screen is built; ctx is only
        // referred to and must still exist then.
        const auto build = entry.second;
        stage.addScreen(entry.first, [&ctx, build](Stage&) { build(ctx); });
    }
}

}  // namespace velmora
