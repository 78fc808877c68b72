/*
 * Turns the keeper's text back into a game and asks the player about it; the state changes only in
 * the callback, after a yes.
 */
#include "screens/KeptGameOffer.h"

#include "core/ScreenNames.h"
#include "wordbank/KeptGame.h"

namespace velmora {

void offerKeptGame(Context& ctx) {
    GameKeeper& keeper = ctx.services.keeper;
    const auto text = keeper.takeKept();
    if (!text) return;
    KeptGameRead read = readKeptGame(*text);
    if (!read.game) {
        keeper.dropDamaged(read.problem);
        return;
    }
    // The answer may come after this function has returned, so the callback owns the game by move,
    // while the context is held by reference and must outlive the dialog.
    ctx.services.dialogs.question("Há um jogo em andamento. Quer continuar de onde parou?",
                                  [&ctx, game = std::move(*read.game)](bool yes) {
                                      if (!yes) {
                                          ctx.services.keeper.drop();
                                          return;
                                      }
                                      // Overwrites the new game the menu set up before this offer.
                                      ctx.state = game;
                                      // The points are shown as they stand, and the wheel names
                                      // whose turn it is, as at the start of a game.
                                      ctx.shown.pontos1.snap(game.gPontos1);
                                      ctx.shown.pontos2.snap(game.gPontos2);
                                      ctx.shown.jogadorAtivo = 0;
                                      ctx.stage.gotoScreen(screen::jogo);
                                  });
}

}  // namespace velmora
