// The letter check in the normal mode: what a picked letter reveals, pays and costs.
#include <gtest/gtest.h>

#include "board/LetterCheck.h"
#include "board/Responder.h"
#include "support/BoardFixture.h"

namespace velmora {
namespace {

using testing::BoardGame;
using testing::BoardRound;
using testing::Harness;
using testing::setRound;

TEST(ConfereLetra, AHitRevealsEveryCopyAndPaysFoundTimesValue) {
    // C stands twice in word 1 and once in word 3.
    BoardGame game;
    game.open({{"CASACO", "MESA", "CAMA"}, "Objetos", 0, 1, 300});
    game.press("c");
    EXPECT_EQ(game.draws(), (TextList{"C|30|257", "C|310|257", "C|30|447"}));
    EXPECT_EQ(game.state().gListaResposta, (TextList{"*ASA*O", "MESA", "*AMA"}));
    EXPECT_EQ(game.state().gPontos1, 900);
    EXPECT_EQ(game.state().gContaLetra, 3);
    EXPECT_EQ(game.state().gListaLetrasUsadas, TextList{"c"});
    EXPECT_EQ(game.state().lives, 3);
    EXPECT_TRUE(findTecla(game.stage(), "c")->used());
    const auto events = game.takeNew();
    EXPECT_EQ(Harness::count(events, R"("name":"snd_certo","priority":20,"loop":false)"), 1);
    EXPECT_EQ(Harness::count(events, "snd_erro"), 0);
    // 15 frames after the release the visit ends, back at the wheel with the round's
    // total grown by what was found.
    EXPECT_EQ(game.framesUntilLeaving(), 15);
    EXPECT_EQ(game.screen(), "jogo");
    EXPECT_EQ(game.state().gContaTotalLetrasAcertadas, 3);
    EXPECT_EQ(game.state().gRodada, 0);
}

TEST(ConfereLetra, AccentsFoldWhenMatchingAndShowWhenDrawn) {
    struct Case {
        BoardRound round;
        const char* key;
        TextList draws;
        TextList answers;
    };
    const BoardRound alimentos{{"MAÇÃ", "PÃO", "AÇÚCAR"}, "Alimentos", 0, 1, 100};
    // Every accented A folds to A: Á, Â and À each found by the one key.
    const BoardRound casa{{"SOFÁ", "CÂMARA", "ÀS"}, "Casa", 0, 1, 100};
    const Case cases[] = {
        {alimentos, "c", {"Ç|170|257", "Ç|100|447", "C|240|447"}, {"MA*A", "PAO", "A*U*AR"}},
        {alimentos,
         "a",
         {"A|103|257", "Ã|240|257", "Ã|100|352", "A|33|447", "A|313|447"},
         {"M*C*", "P*O", "*CUC*R"}},
        {alimentos, "u", {"Ú|170|447"}, {"MACA", "PAO", "AC*CAR"}},
        {alimentos, "o", {"O|170|352"}, {"MACA", "PA*", "ACUCAR"}},
        {casa,
         "a",
         {"Á|240|257", "Â|100|352", "A|243|352", "A|383|352", "À|30|447"},
         {"SOF*", "C*M*R*", "*S"}},
    };
    for (const auto& c : cases) {
        BoardGame game;
        game.open(c.round);
        game.press(c.key);
        EXPECT_EQ(game.draws(), c.draws) << c.key;
        EXPECT_EQ(game.state().gListaResposta, c.answers) << c.key;
        EXPECT_EQ(game.state().gPontos1, 100 * static_cast<long long>(c.draws.size())) << c.key;
    }
}

TEST(ConfereLetra, AMissCostsALifeOrTheTurnAndEndsTheVisitLater) {
    struct Case {
        int jogadores;
        int ativo;
        int livesAfter;
        int ativoAfter;
    };
    const Case cases[] = {{1, 1, 2, 1}, {2, 1, 3, 2}, {2, 2, 3, 1}};
    for (const auto& c : cases) {
        BoardGame game;
        setRound(game.state(), {{"UVA", "KIWI", "FIGO"}, "Fruta", 0, c.jogadores, 500});
        game.state().gJogadorAtivo = c.ativo;
        game.state().gPontos1 = 40;
        game.state().gPontos2 = 70;
        game.enter();
        game.press("z");
        EXPECT_TRUE(game.draws().empty());
        EXPECT_EQ(game.state().gPontos1, 40);
        EXPECT_EQ(game.state().gPontos2, 70);
        EXPECT_EQ(game.state().lives, c.livesAfter);
        EXPECT_EQ(game.state().gJogadorAtivo, c.ativoAfter);
        EXPECT_EQ(game.state().gListaLetrasUsadas, TextList{"z"});
        const auto events = game.takeNew();
        EXPECT_EQ(Harness::count(events, R"("name":"snd_erro","priority":20,"loop":false)"), 1);
        EXPECT_EQ(game.framesUntilLeaving(), 25) << c.jogadores << "/" << c.ativo;
        EXPECT_EQ(game.screen(), "jogo");
    }
}

TEST(ConfereLetra, BothSoundsPlayWithTheSoundSwitchedOff) {
    for (const char* key : {"u", "z"}) {
        BoardGame game;
        setRound(game.state(), {{"UVA", "KIWI", "FIGO"}});
        game.state().gSom = false;
        game.enter();
        game.press(key);
        const auto events = game.takeNew();
        EXPECT_EQ(Harness::count(events, std::string(key) == "u" ? "snd_certo" : "snd_erro"), 1)
            << key;
        EXPECT_EQ(Harness::count(events, R"("kind":"message")"), 0) << key;
    }
}

TEST(ConfereLetra, TheVisitTakesOneLetterAndAUsedKeyLeavesTheKeyboardLive) {
    BoardGame game;
    game.open({{"UVA", "KIWI", "FIGO"}, "Fruta", 0, 1, 200});
    game.press("i");
    game.enter(300);
    // I is used from the last visit: this tap changes nothing, and the next one counts.
    game.press("i");
    EXPECT_TRUE(game.state().gLiberaToque);
    EXPECT_EQ(game.state().gListaLetrasUsadas, TextList{"i"});
    EXPECT_EQ(game.timerLeft(Responder::kTimerRoundEnd), -1);
    EXPECT_EQ(Harness::count(game.takeNew(), "\"sound\""), 0);
    const auto drawsBefore = game.draws().size();
    game.press("k");
    game.press("u");  // after the hit the gate is closed: U is not even recorded
    EXPECT_EQ(game.state().gListaLetrasUsadas, (TextList{"i", "k"}));
    EXPECT_EQ(game.draws().size(), drawsBefore + 1);
    EXPECT_EQ(game.state().gPontos1, 3 * 200 + 300);
    EXPECT_EQ(game.state().gListaResposta, (TextList{"UVA", "**W*", "F*GO"}));
}

TEST(ConfereLetra, TwoKeysInOneFrameTakeOnlyTheFirst) {
    BoardGame game;
    game.open({{"UVA", "KIWI", "FIGO"}});
    const RoundEndTimer roundEnd = findResponder(game.stage())->roundEndTimer();
    confereLetra(game.ctx(), "u", roundEnd);
    confereLetra(game.ctx(), "k", roundEnd);
    EXPECT_EQ(game.state().gListaLetrasUsadas, TextList{"u"});
    EXPECT_EQ(game.state().gListaResposta, (TextList{"*VA", "KIWI", "FIGO"}));
}

TEST(ConfereLetra, OnlyTheWordsOfTheRoundsBandAreSearched) {
    struct Case {
        int rodada;
        TextList answers;
    };
    // The same list holds three words; the band says how many the round has.
    const Case cases[] = {{4, {"*RA", "*ALA", "*ELA"}},
                          {5, {"*RA", "*ALA", "TELA"}},
                          {9, {"*RA", "*ALA", "TELA"}},
                          {10, {"*RA", "TALA", "TELA"}}};
    for (const auto& c : cases) {
        BoardGame game;
        game.open({{"TRA", "TALA", "TELA"}, "Verbos", c.rodada, 1, 100});
        game.state().gListaResposta = {"TRA", "TALA", "TELA"};
        game.press("t");
        EXPECT_EQ(game.state().gListaResposta, c.answers) << c.rodada;
        EXPECT_EQ(game.state().gContaLetra, 1 + (c.rodada < 10) + (c.rodada < 5)) << c.rodada;
    }
}

TEST(ConfereLetra, TheLastLifeLostRevealsTheBoardWithItsAccentsThenGameOver) {
    BoardGame game;
    game.open({{"MAÇÃ", "PÃO", "AÇÚCAR"}, "Alimentos", 0, 1, 100});
    game.state().lives = 0;
    game.press("m");  // a hit with no life left is no loss
    EXPECT_EQ(game.framesUntilLeaving(), 15);
    EXPECT_EQ(game.screen(), "jogo");
    EXPECT_EQ(game.state().lives, 0);

    game.enter(700);
    game.press("z");
    EXPECT_EQ(game.state().lives, -1);
    game.frames(25);
    EXPECT_EQ(game.screen(), "responder");
    EXPECT_FALSE(game.state().gLiberaToque);
    // Every hidden cell, in reading order, with the word's own character.
    EXPECT_EQ(game.draws(), (TextList{"M|27|257", "A|103|257", "Ç|170|257", "Ã|240|257", "P|36|352",
                                      "Ã|100|352", "O|170|352", "A|33|447", "Ç|100|447",
                                      "Ú|170|447", "C|240|447", "A|313|447", "R|380|447"}));
    EXPECT_EQ(game.timerLeft(Responder::kTimerGameOver), 75);
    // The keys take nothing while the board is shown lost.
    game.press("a");
    EXPECT_EQ(game.draws().size(), 13u);
    EXPECT_EQ(game.framesUntilLeaving() + 2, 75);
    EXPECT_EQ(game.screen(), "game_over");
}

}  // namespace
}  // namespace velmora
