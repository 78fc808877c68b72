// The two resets of the game-wide record: what each wipes and what each carries over.
#include <gtest/gtest.h>

#include "core/GameState.h"

namespace velmora {
namespace {

// Every field away from its value at the game reset.
GameState played() {
    GameState s;
    s.gRodada = 7;
    s.gJogadores = 2;
    s.gJogadorAtivo = 2;
    s.gPontos1 = 1500;
    s.gPontos2 = 300;
    s.gValorLetra = 800;
    s.gContaLetra = 2;
    s.gContaTotalLetrasAcertadas = 9;
    s.gTotalLetras = 14;
    s.lives = -1;
    s.gRodaDenovo = 0;
    s.gAnguloRoda = 245'500'000;
    s.gSortea = true;
    s.gRespondeTudo = true;
    s.gLiberaToque = false;
    s.gMostraMsgResponder = false;
    s.gSom = false;
    s.gNome1 = "Ana";
    s.gNome2 = "Bia";
    s.gLista = {"CASA", "Casa", "1"};
    s.gListaResposta = {"C*SA"};
    s.gListaRespostaPosicoes = {"0|1"};
    s.gListaLetrasDraw = {"A|10|20"};
    s.gListaLetrasUsadas = {"a"};
    return s;
}

TEST(GameState, GameResetGivesEveryFieldItsStartButKeepsTheNames) {
    GameState s = played();
    s.resetGame();
    EXPECT_EQ(s.gRodada, 0);
    EXPECT_EQ(s.gJogadores, 1);
    EXPECT_EQ(s.gJogadorAtivo, 1);
    EXPECT_EQ(s.gPontos1, 0);
    EXPECT_EQ(s.gPontos2, 0);
    EXPECT_EQ(s.gValorLetra, 0);
    EXPECT_EQ(s.gContaLetra, 0);
    EXPECT_EQ(s.gContaTotalLetrasAcertadas, 0);
    EXPECT_EQ(s.gTotalLetras, 0);
    EXPECT_EQ(s.lives, 3);
    EXPECT_EQ(s.gRodaDenovo, 2);
    EXPECT_EQ(s.gAnguloRoda, 0) << "the first spin of every game starts at 0";
    EXPECT_TRUE(s.gSortea);
    EXPECT_FALSE(s.gRespondeTudo);
    EXPECT_TRUE(s.gLiberaToque);
    EXPECT_TRUE(s.gMostraMsgResponder);
    EXPECT_TRUE(s.gSom);
    EXPECT_TRUE(s.gLista.empty());
    EXPECT_TRUE(s.gListaResposta.empty());
    EXPECT_TRUE(s.gListaRespostaPosicoes.empty());
    EXPECT_TRUE(s.gListaLetrasDraw.empty());
    EXPECT_TRUE(s.gListaLetrasUsadas.empty());
    EXPECT_EQ(s.gNome1, "Ana");
    EXPECT_EQ(s.gNome2, "Bia");
}

TEST(GameState, RoundResetWipesTheRoundAndCarriesTheGameOver) {
    GameState s = played();
    s.resetRound();
    EXPECT_EQ(s.lives, 3);
    EXPECT_FALSE(s.gSortea);
    EXPECT_FALSE(s.gRespondeTudo);
    EXPECT_EQ(s.gTotalLetras, 0);
    EXPECT_EQ(s.gContaTotalLetrasAcertadas, 0);
    EXPECT_TRUE(s.gMostraMsgResponder);
    EXPECT_TRUE(s.gListaLetrasDraw.empty());
    EXPECT_TRUE(s.gListaResposta.empty());
    EXPECT_TRUE(s.gListaRespostaPosicoes.empty());
    EXPECT_TRUE(s.gListaLetrasUsadas.empty());
    // Carried into the new round.
    EXPECT_EQ(s.gRodada, 7);
    EXPECT_EQ(s.gJogadores, 2);
    EXPECT_EQ(s.gJogadorAtivo, 2);
    EXPECT_EQ(s.gPontos1, 1500);
    EXPECT_EQ(s.gPontos2, 300);
    EXPECT_EQ(s.gRodaDenovo, 0);
    EXPECT_EQ(s.gAnguloRoda, 245'500'000) << "the wheel rests where it stopped";
    EXPECT_FALSE(s.gSom);
    EXPECT_EQ(s.gNome1, "Ana");
    EXPECT_EQ(s.gLista, (TextList{"CASA", "Casa", "1"}));  // the draw replaces it
}

}  // namespace
}  // namespace velmora
