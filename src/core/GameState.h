#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

using TextList = std::vector<std::string>;

// The one game-wide record through which the screens talk to each other. It outlasts
// every screen; the objects of a screen read and write its fields directly.
struct GameState {
    // Counters, scores and players.
    int gRodada = 0;
    int gJogadores = 1;
    int gJogadorAtivo = 1;
    long long gPontos1 = 0;
    long long gPontos2 = 0;
    int gValorLetra = 0;
    int gContaLetra = 0;
    int gContaTotalLetrasAcertadas = 0;
    int gTotalLetras = 0;
    int lives = 3;
    int gRodaDenovo = 2;
    // Where the wheel came to rest, in millionths of a degree. Kept for the whole game so
    // that each visit of the wheel screen starts from the last stop: a wheel that always
    // started from 0 would let a player learn which swipe lands where.
    std::int64_t gAnguloRoda = 0;

    // Flags.
    bool gSortea = true;
    bool gRespondeTudo = false;
    bool gLiberaToque = true;
    bool gMostraMsgResponder = true;
    bool gSom = true;

    // Names: loaded at start-up, typed on the players screen; no reset touches them.
    std::string gNome1;
    std::string gNome2;

    // Lists.
    TextList gLista;
    TextList gListaResposta;
    TextList gListaRespostaPosicoes;
    TextList gListaLetrasDraw;
    TextList gListaLetrasUsadas;

    // A new game: run at every entry of the menu.
    void resetGame();
    // A new round: run when the wheel screen draws one.
    void resetRound();

    bool operator==(const GameState&) const = default;

    long long& pontosAtivo() { return gJogadorAtivo == 1 ? gPontos1 : gPontos2; }
    // The other player's turn, in a two-player game.
    void passaAVez() { gJogadorAtivo = gJogadorAtivo == 1 ? 2 : 1; }
};

}  // namespace velmora
