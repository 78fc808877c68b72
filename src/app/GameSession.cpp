#include "app/GameSession.h"

#include "board/BoardScreen.h"
#include "core/ScreenNames.h"
#include "screens/Screens.h"
#include "wheel/WheelScreen.h"

namespace velmora {

GameSession::GameSession(Services& services) : ctx{state, services, stage} {
    registerScreens(stage, ctx);
    stage.stopRequested = [&services] { return services.device.quitRequested(); };
}

void GameSession::start() {
    stage.start(screen::inicio);
}

void registerScreens(Stage& stage, Context& ctx) {
    const std::pair<const char*, void (*)(Context&)> table[] = {
        {screen::inicio, buildInicio},           {screen::menu, buildMenu},
        {screen::jogadores, buildJogadores},     {screen::jogo, buildJogo},
        {screen::responder, buildResponder},     {screen::gameOver, buildGameOver},
        {screen::placarLocal, buildPlacarLocal},
    };
    for (const auto& [name, build] : table) {
        stage.addScreen(name, [&ctx, build](Stage&) { build(ctx); });
    }
}

}  // namespace velmora
