// The answer-all mode: its offer, the queue of hidden cells, right and wrong letters,
// and how the round ends after it.
#include <gtest/gtest.h>

#include <set>

#include "board/AnswerAll.h"
#include "support/BoardFixture.h"

namespace velmora {
namespace {

using testing::BoardGame;
using testing::BoardRound;
using testing::Harness;
using testing::setRound;

constexpr const char* kOffer1 =
    "A partir de agora você já pode responder. Caso saiba todas as palavras clique no botão "
    "responder.\\nAtenção! Se você responder errado o jogo acaba.";
constexpr const char* kOffer2 =
    "A partir de agora você já pode responder. Caso saiba todas as palavras clique no botão "
    "responder.\\nAtenção! Se responder errado você perde tudo.";
constexpr const char* kHowTo =
    "As letras restantes de cada palavra ficarão verdes e você terá que adivinhar a letra "
    "destacada uma de cada vez.";

// Each letter on its own visit, as the normal mode takes them, back to the wheel after each.
void pickOnVisits(BoardGame& game, const std::string& letters, int valor = 100) {
    for (char c : letters) {
        game.enter(valor);
        game.press(std::string(1, c));
        ASSERT_GT(game.framesUntilLeaving(), 0) << c;
    }
}

std::pair<double, double> greenAt(BoardGame& game) {
    Object* verde = game.find("Verde");
    return verde ? std::make_pair(verde->x, verde->y) : std::make_pair(-1.0, -1.0);
}

TEST(AnswerOffer, TheButtonComesAtSixtyTwoPercentMeasuredAtEntry) {
    struct Case {
        int total;
        int shown;
        bool offered;
    };
    const Case cases[] = {{29, 18, true}, {29, 17, false}, {13, 9, true}, {13, 8, false},
                          {50, 31, true}, {50, 30, false}, {0, 0, false}, {0, 4, false}};
    for (const auto& c : cases) {
        BoardGame game;
        setRound(game.state(), {{"UVA", "KIWI", "FIGO"}});
        game.state().gTotalLetras = c.total;
        game.state().gListaLetrasDraw.assign(static_cast<std::size_t>(c.shown), "A|33|257");
        game.enter();
        const std::string what = std::to_string(c.shown) + " of " + std::to_string(c.total);
        EXPECT_EQ(game.count("BtnResponder"), c.offered ? 1 : 0) << what;
        EXPECT_EQ(game.timerLeft(Responder::kTimerAnswerOffer), c.offered ? 5 : -1) << what;
        game.frames(4);
        EXPECT_EQ(Harness::count(game.takeNew(), "A partir de agora"), 0) << what;
        game.frames(1);
        EXPECT_EQ(Harness::count(game.takeNew(), "A partir de agora"), c.offered ? 1 : 0) << what;
    }
}

TEST(AnswerOffer, LettersShownDuringAVisitDoNotOfferTheButtonUntilTheNextEntry) {
    BoardGame game;
    game.open({{"UVA", "UVA", "UVA"}, "Fruta", 0, 1, 100});
    game.press("u");  // 3 of 9 shown
    game.press("v");
    EXPECT_EQ(game.count("BtnResponder"), 0);
    ASSERT_GT(game.framesUntilLeaving(), 0);
    pickOnVisits(game, "v");  // 6 of 9: 66 %, but measured only at the next entry
    game.enter();
    EXPECT_EQ(game.count("BtnResponder"), 1);
}

TEST(AnswerOffer, TheMessageIsShownOncePerRoundInTheWordingOfTheGame) {
    for (int jogadores : {1, 2}) {
        BoardGame game;
        setRound(game.state(), {{"UVA", "KIWI", "FIGO"}, "Fruta", 0, jogadores});
        game.state().gListaLetrasDraw.assign(8, "A|33|257");
        game.enter();
        game.frames(5);
        auto events = game.takeNew();
        const std::string wanted =
            std::string("\"text\":\"") + (jogadores == 1 ? kOffer1 : kOffer2);
        EXPECT_EQ(Harness::count(events, wanted), 1) << jogadores;
        EXPECT_FALSE(game.state().gMostraMsgResponder);
        game.enter();
        game.frames(5);
        EXPECT_EQ(game.count("BtnResponder"), 1);
        EXPECT_EQ(Harness::count(game.takeNew(), "A partir de agora"), 0) << jogadores;
    }
}

TEST(AnswerAll, ABoardAnsweredToTheEndCompletesTheRound) {
    BoardGame game;
    // Two words (round 5); S, O, E, R and P shown leave F and Á of SOFÁ and A of PERA.
    setRound(game.state(), {{"SOFÁ", "PERA"}, "Objetos", 5, 1, 100});
    pickOnVisits(game, "soerp");
    EXPECT_EQ(game.state().gPontos1, 500);
    game.enter(800);
    game.frames(5);
    game.pressAnswerButton();
    EXPECT_TRUE(game.state().gRespondeTudo);
    EXPECT_EQ(game.state().gListaRespostaPosicoes, (TextList{"1|2", "1|3", "2|3"}));
    EXPECT_EQ(game.count("BtnResponder"), 0);
    EXPECT_EQ(Harness::count(game.takeNew(), kHowTo), 1);
    EXPECT_EQ(greenAt(game), std::make_pair(171.0, 255.0));

    game.press("f");
    EXPECT_EQ(greenAt(game), std::make_pair(241.0, 255.0));
    EXPECT_EQ(game.count("Verde"), 1);
    EXPECT_TRUE(game.state().gLiberaToque);
    game.press("a");  // A for Á is right, and the cell shows its accent
    EXPECT_EQ(game.draws().back(), "Á|240|257");
    EXPECT_EQ(greenAt(game), std::make_pair(241.0, 350.0));
    game.press("a");  // any key, used or not, answers in this mode
    EXPECT_EQ(game.draws().back(), "A|243|352");
    EXPECT_FALSE(game.state().gLiberaToque);
    EXPECT_EQ(game.count("Verde"), 1);
    // One value per right letter, not per copy of it.
    EXPECT_EQ(game.state().gPontos1, 500 + 3 * 800);
    EXPECT_EQ(game.state().gListaResposta, (TextList{"****", "****"}));
    EXPECT_EQ(game.state().gListaLetrasUsadas, (TextList{"s", "o", "e", "r", "p"}));
    const auto sounds = game.takeNew();
    EXPECT_EQ(Harness::count(sounds, "snd_certo"), 3);

    EXPECT_EQ(game.framesUntilLeaving(), 10);
    EXPECT_EQ(Harness::count(game.takeNew(), "\"text\":\"Parabéns. Você acertou!\""), 1);
    EXPECT_EQ(game.screen(), "jogo");
    EXPECT_EQ(game.state().gRodada, 6);
}

TEST(AnswerAll, AWrongLetterEndsAOnePlayerGameWithTheBoardShown) {
    for (bool som : {true, false}) {
        BoardGame game;
        // Round 5: row 3's word is in the list but not in the round.
        setRound(game.state(), {{"PÃO", "MEL", "SAL"}, "Alimentos", 5, 1, 100});
        game.state().gListaLetrasDraw.assign(6, "A|33|257");
        game.state().gSom = som;
        game.state().gPontos1 = 1200;
        game.enter();
        game.pressAnswerButton();
        EXPECT_EQ(game.state().gListaRespostaPosicoes,
                  (TextList{"1|0", "1|1", "1|2", "2|0", "2|1", "2|2"}));
        game.takeNew();
        game.press("b");
        const auto events = game.takeNew();
        EXPECT_EQ(Harness::count(events, "snd_erro"), som ? 1 : 0);
        EXPECT_EQ(Harness::count(events, "\"text\":\"Infelizmente você errou. Fim de jogo!\""),
                  som ? 0 : 1);
        EXPECT_EQ(game.state().lives, -1);
        EXPECT_EQ(game.state().gPontos1, 1200);
        game.frames(25);
        EXPECT_EQ(game.draws().size(), 6u + 6u) << som;
        EXPECT_EQ(
            TextList(game.draws().begin() + 6, game.draws().end()),
            (TextList{"P|36|257", "Ã|100|257", "O|170|257", "M|27|352", "E|100|352", "L|178|352"}));
        EXPECT_EQ(game.framesUntilLeaving(), 75);
        EXPECT_EQ(game.screen(), "game_over");
    }
}

TEST(AnswerAll, AWrongLetterInATwoPlayerGameWipesThePlayerAndPassesTheTurn) {
    for (bool som : {true, false}) {
        BoardGame game;
        setRound(game.state(), {{"UVA", "KIWI", "FIGO"}, "Fruta", 0, 2, 400});
        game.state().gListaLetrasDraw.assign(7, "A|33|257");
        game.state().gSom = som;
        game.state().gPontos1 = 900;
        game.state().gPontos2 = 800;
        game.enter();
        game.pressAnswerButton();
        game.takeNew();
        game.press("u");  // right: U|33|257 and 400 more
        // A right letter sounds whatever the switch says.
        EXPECT_EQ(Harness::count(game.takeNew(), "snd_certo"), 1) << som;
        game.press("x");
        // The wrong letter shows nothing: only the one right letter was added.
        EXPECT_EQ(game.draws().size(), 7u + 1u) << som;
        const auto events = game.takeNew();
        EXPECT_EQ(Harness::count(events, "snd_erro"), som ? 1 : 0);
        EXPECT_EQ(Harness::count(events, "\"text\":\"Você errou !\""), som ? 0 : 1);
        EXPECT_EQ(game.state().gPontos1, 0);
        EXPECT_EQ(game.state().gPontos2, 800);
        EXPECT_EQ(game.state().gJogadorAtivo, 2);
        EXPECT_EQ(game.state().lives, 3);
        EXPECT_EQ(game.framesUntilLeaving(), 25);
        EXPECT_EQ(game.screen(), "jogo");
        // The one right letter stays on the board and in the round's total.
        EXPECT_EQ(game.state().gContaTotalLetrasAcertadas, 1);
        EXPECT_EQ(game.state().gListaResposta, (TextList{"*VA", "KIWI", "FIGO"}));
    }
}

TEST(AnswerAll, ALetterTakenBeforeThePressLeavesTheModeWithoutALetter) {
    BoardGame game;
    setRound(game.state(), {{"UVA", "KIWI", "FIGO"}, "Fruta", 0, 1, 100});
    game.state().gListaLetrasDraw.assign(8, "A|33|257");
    game.enter();
    game.press("i");
    game.pressAnswerButton();
    EXPECT_TRUE(game.state().gRespondeTudo);
    EXPECT_EQ(greenAt(game), std::make_pair(31.0, 255.0));
    EXPECT_FALSE(game.state().gLiberaToque);
    game.press("u");
    EXPECT_EQ(game.state().gListaResposta, (TextList{"UVA", "K*W*", "F*GO"}));
    EXPECT_EQ(game.state().gPontos1, 300);
    EXPECT_EQ(game.framesUntilLeaving() + 4, 15);  // the hit's own round end
    EXPECT_EQ(game.screen(), "jogo");
}

TEST(AnswerAll, ALetterAgainInTheNormalModeCountsOnlyItsHiddenCopies) {
    // Two players. Everything is shown but the three O and the E of PRETA; player 1 answers
    // the first O right and misses the second; player 2 then picks O in the normal mode.
    BoardGame game;
    setRound(game.state(), {{"OVO", "SOLTURA", "PRETA"}, "Verbos", 0, 2, 100});
    pickOnVisits(game, "vzsltuxrap");
    ASSERT_EQ(game.state().gJogadorAtivo, 1);
    EXPECT_EQ(game.state().gContaTotalLetrasAcertadas, 11);
    game.enter(500);
    game.pressAnswerButton();
    EXPECT_EQ(game.state().gListaRespostaPosicoes, (TextList{"1|0", "1|2", "2|1", "3|2"}));
    game.press("o");
    game.press("q");
    ASSERT_GT(game.framesUntilLeaving(), 0);
    EXPECT_EQ(game.state().gJogadorAtivo, 2);
    EXPECT_EQ(game.state().gContaTotalLetrasAcertadas, 12);
    const long long before = game.state().gPontos2;

    game.enter(300);
    game.press("o");
    EXPECT_EQ(game.state().gContaLetra, 2);
    EXPECT_EQ(game.state().gPontos2, before + 2 * 300);
    EXPECT_EQ(game.state().gListaResposta, (TextList{"***", "*******", "**E**"}));
    ASSERT_GT(game.framesUntilLeaving(), 0);
    // E is still hidden, so the round goes on.
    EXPECT_EQ(game.state().gContaTotalLetrasAcertadas, 14);
    EXPECT_EQ(game.state().gRodada, 0);
    // Every revealed cell shows its letter once.
    std::set<std::string> places;
    for (const auto& entry : game.draws()) places.insert(entry);
    EXPECT_EQ(places.size(), game.draws().size());
    EXPECT_EQ(static_cast<int>(game.draws().size()), 14);

    game.enter(200);
    game.pressAnswerButton();
    EXPECT_EQ(game.state().gListaRespostaPosicoes, TextList{"3|2"});
    game.press("e");
    ASSERT_GT(game.framesUntilLeaving(), 0);
    EXPECT_EQ(game.state().gRodada, 1);
}

}  // namespace
}  // namespace velmora
