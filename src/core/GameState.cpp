/*
 * Resets the shared record at two depths: a whole game, or one round with points and gRodada kept.
 */
#include "core/GameState.h"

namespace velmora {

void GameState::resetGame() {
    // Moved out first, because the assignment below overwrites every field, gSom included.
    std::string nome1 = std::move(gNome1);
    std::string nome2 = std::move(gNome2);
    *this = GameState{};
    gNome1 = std::move(nome1);
    gNome2 = std::move(nome2);
}

void GameState::resetRound() {
    lives = 3;
    gSortea = false;
    gRespondeTudo = false;
    gTotalLetras = 0;
    gContaTotalLetrasAcertadas = 0;
    gMostraMsgResponder = true;
    gListaLetrasDraw.clear();
    gListaResposta.clear();
    gListaRespostaPosicoes.clear();
    gListaLetrasUsadas.clear();
}

}  // namespace velmora
