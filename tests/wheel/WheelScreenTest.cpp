// The wheel screen driven as a player drives it: swipes on the real screen, the entry
// steps, the outcomes with their pause, the spin-again saves, the HUD and the way out.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/Harness.h"
#include "support/RecordingCanvas.h"
#include "support/WheelFixture.h"
#include "wheel/Roda.h"
#include "wheel/WheelPieces.h"

namespace velmora {
namespace {

using testing::Harness;

// The texts and sprites of one drawn frame, text measured 14 units a byte.
using KeepingCanvas = testing::RecordingCanvas;
using testing::same;
// The colours below are compared with same, which looks at red, green and blue and leaves out the
// fourth value, so the 255 takes no part in a check.
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kDarkGold{149, 106, 14, 255};
constexpr Color kRed{237, 31, 36, 255};
constexpr Color kWhite{255, 255, 255, 255};

// Uses the fixture's enter as it is, so the events of the entry frame are still waiting for the
// first takeNew of a test. The entry order and the adverts are checked from them.
class WheelScreen : public testing::WheelVisit {
  protected:
    // Counts objects standing on the stage, which is not the same as sprites drawn: a test that
    // cares about both also asks the canvas.
    int howMany(const std::string& name) { return static_cast<int>(game.stage().all(name).size()); }
};

// The throws worked out by hand, on the real screen from its rest position: the wheel
// moves from the frame of the release, makes its last step, and stops one frame later.
TEST_F(WheelScreen, WorkedSwipesStopWhereTheArithmeticSays) {
    // The force starts at 0.022 degrees a unit of swipe and loses 0.05 each frame, so motionFrames
    // is distance * 0.022 / 0.05. For 500 that is 11 / 0.05 = 220 frames.
    struct Case {
        int distance;
        int motionFrames;
        double stopDegrees;
        int value;
    };
    // An angle past 360 goes back to 0 and its excess is dropped. The swipe of 400 covers 778.8
    // degrees in all, passing the full turn at 366 and again at 361.05, and so stops on 51.75, not
    // on the 58.8 that a plain remainder would give.
    const Case cases[] = {
        {500, 220, 124.25, 0},
        {800, 352, 182.75, 400},
        {400, 176, 51.75, 600},
        {600, 264, 299.75, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // Each the first spin of a game, from 0.
        enter(1, true, [](GameState& s) { s.gAnguloRoda = 0; });
        swipeOf(c.distance);
        EXPECT_TRUE(roda().spin().spinning);
        // The release frame already moves the wheel by the full force, before any slowing: 500 *
        // 0.022 = 11 degrees.
        EXPECT_DOUBLE_EQ(roda().spin().angleDegrees(), c.distance * 0.022);
        // One frame of motion went by with the release, hence the 1 taken off. Here the force is
        // used up but the wheel still counts as spinning; the outcome belongs to the next frame.
        game.frames(c.motionFrames - 1);
        EXPECT_TRUE(roda().spin().spinning);
        EXPECT_EQ(roda().spin().rotateForce, 0);
        EXPECT_DOUBLE_EQ(roda().spin().angleDegrees(), c.stopDegrees);
        game.frames(1);
        // A positive value leaves for the board at once, so the wheel's own state is read only in
        // the other branch, where the screen is still there.
        if (c.value > 0) {
            EXPECT_EQ(game.screen(), "responder");
            EXPECT_EQ(game.state().gValorLetra, c.value);
        } else {
            ASSERT_EQ(game.screen(), "jogo");
            EXPECT_FALSE(roda().spin().spinning);
            EXPECT_EQ(roda().spin().result, c.value);
            // The stop position is counted in steps of 24 degrees: 124.25 degrees is about 5.18.
            EXPECT_DOUBLE_EQ(*roda().spin().stopPosition(), c.stopDegrees / 24);
        }
    }
}

// Press and release on the same point give no length to throw with, so the wheel takes a distance
// of its own. The test can only check its range and that it is a whole number.
TEST_F(WheelScreen, ATapThrowsTheWheelWithADrawnDistance) {
    for (int i = 0; i < 4; ++i) {
        // Entering again puts the wheel at rest; a tap on a wheel still turning from the last pass
        // would be ignored.
        enter(1, false);
        game.down(300, 500 - i * 100);
        game.up(300, 500 - i * 100);
        ASSERT_TRUE(roda().spin().spinning);
        // The release frame has already taken one step of 0.05 off the force, so it is added back
        // to get the force of the throw.
        const double force = roda().spin().forceDegrees() + 0.05;
        // The limits are distances of 325 and 485: 325 * 0.022 = 7.15 and 485 * 0.022 = 10.67.
        EXPECT_GE(force, 7.15);
        EXPECT_LE(force, 10.67);
        const double distance = force / 0.022;
        EXPECT_NEAR(distance, std::round(distance), 1e-9);
    }
}

TEST_F(WheelScreen, AReleaseWhileTheWheelTurnsIsIgnored) {
    enter(1, false);
    swipeOf(500);
    game.frames(10);
    swipeOf(800);
    game.down(100, 100);
    game.up(1200, 700);
    // Of the 220 frames of motion, 1 went with the first release and 14 since: the ten run above,
    // two for the second swipe and one each for the press and the release.
    game.frames(220 - 14 - 1);
    // The stop is that of a lone swipe of 500 from 0, so neither later release added force or
    // restarted the throw.
    EXPECT_DOUBLE_EQ(roda().spin().angleDegrees(), 124.25);
    game.frames(1);
    EXPECT_EQ(roda().spin().result, 0);
}

TEST_F(WheelScreen, EntryStepsComeInOrderAndANewRoundShowsItsAdvert) {
    // Every value set here is one the entry must replace, so a step left out shows up as a
    // leftover in the checks below.
    enter(1, true, [](GameState& s) {
        s.gRespondeTudo = true;
        s.gLiberaToque = false;
        s.gContaLetra = 4;
        s.gValorLetra = 700;
        s.lives = 1;
    });
    const auto events = game.takeNew();
    std::vector<std::string> kinds;
    for (const auto& e : events) {
        for (const char* k : {"\"screen\"", "keep_awake", "sound_stop_all", "ad_load"}) {
            if (e.find(k) != std::string::npos) kinds.push_back(k);
        }
    }
    // Comparing the whole list checks the order and also that each of the four events came exactly
    // once.
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"\"screen\"", "keep_awake", "sound_stop_all", "ad_load"}));
    const GameState& s = game.state();
    EXPECT_FALSE(s.gRespondeTudo);
    EXPECT_TRUE(s.gLiberaToque);
    EXPECT_EQ(s.gContaLetra, 0);
    EXPECT_EQ(s.gValorLetra, 0);
    // The entry uses up the flag that asks for a new round; left set, the next visit would draw
    // another board and lose the one in play.
    EXPECT_FALSE(s.gSortea);
    EXPECT_EQ(s.lives, 3);
    EXPECT_EQ(s.gLista.size(), 5u);
    EXPECT_EQ(s.gListaResposta.size(), 3u);

    // The advert is loaded in the entry frame and shown 75 frames later: nothing after 74, then
    // one on the next.
    game.frames(74);
    EXPECT_EQ(Harness::count(game.takeNew(), "ad_show"), 0);
    game.frames(1);
    EXPECT_EQ(Harness::count(game.takeNew(), "ad_show"), 1);
}

TEST_F(WheelScreen, ComingBackInTheSameRoundKeepsTheRound) {
    // With gSortea false the entry must leave the board, its answers, the letter total and the
    // lives alone. The values are unlike those of a fresh round, which has 3 lives and 5 entries
    // in gLista.
    enter(1, true, [](GameState& s) {
        s.gSortea = false;
        s.gLista = {"CASA", "Casa", "1"};
        s.gListaResposta = {"C*SA"};
        s.gTotalLetras = 4;
        s.lives = 2;
    });
    EXPECT_EQ(game.state().gLista, (TextList{"CASA", "Casa", "1"}));
    EXPECT_EQ(game.state().gListaResposta, (TextList{"C*SA"}));
    EXPECT_EQ(game.state().gTotalLetras, 4);
    EXPECT_EQ(game.state().lives, 2);
    // A hundred frames go well past the 75 after which a new round shows its advert, and the piece
    // "ad_" matches loading and showing alike.
    game.frames(100);
    EXPECT_EQ(Harness::count(game.takeNew(), "ad_"), 0);
}

TEST_F(WheelScreen, TwoPlayerGameEndsOnTheEntryAfterItsFifthRound) {
    struct Case {
        int players;
        int rodada;
        bool sortea;  // set when the fifth round has just been won
        const char* screen;
    };
    // Only two players together with a fifth round end the game, whatever gSortea says; the last
    // two rows change one condition each and stay on the wheel.
    const Case cases[] = {{2, 5, false, "game_over"},
                          {2, 5, true, "game_over"},
                          {2, 4, false, "jogo"},
                          {1, 5, false, "jogo"}};
    for (const Case& c : cases) {
        enter(c.players, true, [&](GameState& s) {
            s.gRodada = c.rodada;
            s.gSortea = c.sortea;
            s.gPontos1 = 1200;
            s.gPontos2 = 800;
        });
        EXPECT_EQ(game.screen(), c.screen) << c.players << " players, round " << c.rodada;
        if (std::string(c.screen) == "game_over") {
            const auto events = game.takeNew();
            // The wheel screen is still entered before it gives way, so both screens appear once
            // in the events of the entry, and no sound is played on the way.
            EXPECT_EQ(Harness::count(events, "\"name\":\"jogo\""), 1);
            EXPECT_EQ(Harness::count(events, "\"name\":\"game_over\""), 1);
            EXPECT_EQ(Harness::count(events, "\"event\":\"sound\""), 0);
            EXPECT_EQ(game.state().gPontos1, 1200) << "the rest of the entry touches no score";
            EXPECT_EQ(game.state().gPontos2, 800);
            // Leaves the end screen through the menu, so that the next case enters the wheel as a
            // new visit.
            game.stage().gotoScreen("menu");
            game.frames(1);
        }
    }
}

TEST_F(WheelScreen, PlayersPanelArrowAndTokensFollowTheGame) {
    struct Case {
        int players;
        int active;
        int saves;
        int tokens;
    };
    // A save used in an earlier visit stays used: the entry shows as many tokens as saves
    // are left.
    const Case cases[] = {{1, 1, 2, 2}, {1, 1, 1, 1}, {1, 1, 0, 0}, {2, 1, 2, 0}, {2, 2, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.players << "p active " << c.active);
        enter(c.players, true, [&](GameState& s) {
            s.gJogadorAtivo = c.active;
            s.gRodaDenovo = c.saves;
        });
        EXPECT_EQ(howMany("Rodinha"), c.tokens);
        EXPECT_EQ(howMany("BoxJogador2"), c.players == 2 ? 1 : 0);
        EXPECT_EQ(howMany("Arrow"), c.players == 2 ? 1 : 0);
        if (c.players == 2) {
            const Object* box = game.find("BoxJogador2");
            const Object* arrow = game.find("Arrow");
            // Only the side of the panel's top edge is checked: at or below it for player 2, above
            // it for player 1.
            EXPECT_EQ(arrow->y >= box->y, c.active == 2);
            EXPECT_GT(arrow->x, 400);
        }
    }
}

TEST_F(WheelScreen, ErrorMarksShowTheMissesOfTheRoundUpToThree) {
    // The marks are 3 minus the lives, held between 0 and 3: 2 lives give one mark, and -1 still
    // gives three, not four.
    const std::pair<int, int> cases[] = {{3, 0}, {2, 1}, {1, 2}, {0, 3}, {-1, 3}};
    for (auto [lives, marks] : cases) {
        enter(1, true, [&](GameState& s) {
            // A new round would set the lives back to 3 and hide the marks under test.
            s.gSortea = false;
            s.lives = lives;
        });
        EXPECT_EQ(howMany("Erro"), marks) << "lives " << lives;
        const KeepingCanvas canvas = drawn();
        EXPECT_EQ(canvas.count("spr_erro"), marks);
        const auto* erros = canvas.text("erros");
        ASSERT_NE(erros, nullptr);
        for (const auto& s : canvas.sprites) {
            if (s.name != "spr_erro") continue;
            // "erros" is 5 bytes at 14 units each, so the label ends 70 units to the right of its
            // x.
            EXPECT_GT(s.x, erros->x + 14 * 5) << "to the right of the label";
            EXPECT_NEAR(s.y, erros->y, 30);
        }
        game.frames(5);
        EXPECT_EQ(howMany("Erro"), marks) << "shown, not added up";
    }
    // The new round restores the lives before the marks are made, so misses of the last round
    // leave none.
    enter(1, true, [](GameState& s) {
        s.lives = 0;
        s.gSortea = true;
    });
    EXPECT_EQ(howMany("Erro"), 0);
    // Two players have no error marks, even in a round with no lives left.
    enter(2, true, [](GameState& s) {
        s.lives = 0;
        s.gSortea = false;
    });
    EXPECT_EQ(howMany("Erro"), 0);
}

TEST_F(WheelScreen, HudOfOnePlayer) {
    enter(1, true, [](GameState& s) { s.gPontos1 = 1500; });
    const KeepingCanvas canvas = drawn();
    const auto* name = canvas.text("Ana");
    const auto* points = canvas.text("1500");
    const auto* erros = canvas.text("erros");
    const auto* label = canvas.text("rodar denovo");
    // The lookups give null when a text was not drawn with exactly these characters; stopping here
    // keeps the lines below from reading through null.
    ASSERT_TRUE(name && points && erros && label);
    EXPECT_EQ(name->font, "font_responder_info");
    EXPECT_TRUE(same(name->color, kBlack));
    EXPECT_EQ(points->font, "font_responder_info");
    EXPECT_TRUE(same(points->color, kDarkGold));
    EXPECT_EQ(erros->font, "font_responder_info");
    EXPECT_TRUE(same(erros->color, kRed));
    EXPECT_EQ(label->font, "font_placar");
    EXPECT_TRUE(same(label->color, kWhite));
    EXPECT_LT(name->x, 200);
    EXPECT_LT(name->y, points->y);
    EXPECT_LT(points->y, erros->y);
    EXPECT_GT(label->x, 900);
    EXPECT_LT(label->y, 60);
    EXPECT_EQ(canvas.text("Beto"), nullptr);
}

TEST_F(WheelScreen, HudOfTwoPlayers) {
    enter(2, true, [](GameState& s) {
        s.gPontos1 = 300;
        s.gPontos2 = 4200;
    });
    const KeepingCanvas canvas = drawn();
    const auto* name1 = canvas.text("Ana");
    const auto* points1 = canvas.text("300");
    const auto* name2 = canvas.text("Beto");
    const auto* points2 = canvas.text("4200");
    ASSERT_TRUE(name1 && points1 && name2 && points2);
    EXPECT_TRUE(same(name2->color, kBlack));
    EXPECT_EQ(name2->font, "font_responder_info");
    EXPECT_TRUE(same(points2->color, kDarkGold));
    EXPECT_EQ(points2->font, "font_responder_info");
    EXPECT_LT(points1->y, name2->y);
    EXPECT_LT(name2->y, points2->y);
    EXPECT_NEAR(name2->x, name1->x, 1);
    // The error label, the spin-again label and the tokens belong to the game of one player.
    EXPECT_EQ(canvas.text("erros"), nullptr);
    EXPECT_EQ(canvas.text("rodar denovo"), nullptr);
    EXPECT_EQ(canvas.count("spr_rodinha"), 0);
}

// Lose the turn and lose everything, in every kind of game, with sound on and off.
TEST_F(WheelScreen, LossesPassTheTurnWipeTheActivePlayerAndPauseOnlyWithSound) {
    struct Case {
        int players;
        int active;
        int value;
        bool som;
        int activeAfter;
        long long pontos1, pontos2;
    };
    // Each outcome is listed with sound on and off and must change turn and points alike; sound
    // decides only whether the wheel pauses. A lone player keeps the turn, and gPontos2 stays 700
    // there.
    const Case cases[] = {
        {1, 1, 0, true, 1, 500, 700},  {1, 1, 0, false, 1, 500, 700},
        {1, 1, -100, true, 1, 0, 700}, {1, 1, -100, false, 1, 0, 700},
        {2, 1, 0, true, 2, 500, 700},  {2, 1, 0, false, 2, 500, 700},
        {2, 2, 0, true, 1, 500, 700},  {2, 2, 0, false, 1, 500, 700},
        {2, 1, -100, true, 2, 0, 700}, {2, 1, -100, false, 2, 0, 700},
        {2, 2, -100, true, 1, 500, 0}, {2, 2, -100, false, 1, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.players << "p, player " << c.active << " on "
                                          << c.value << (c.som ? ", sound on" : ", sound off"));
        enter(c.players, c.som, [&](GameState& s) {
            s.gJogadorAtivo = c.active;
            s.gPontos1 = 500;
            s.gPontos2 = 700;
            // With a save left, a throw on -100 would use it up and leave the points as they were.
            s.gRodaDenovo = 0;
        });
        throwOnto(c.value);
        ASSERT_EQ(game.screen(), "jogo");
        EXPECT_EQ(roda().spin().result, c.value);
        EXPECT_EQ(game.state().gJogadorAtivo, c.activeAfter);
        EXPECT_EQ(game.state().gPontos1, c.pontos1);
        EXPECT_EQ(game.state().gPontos2, c.pontos2);
        if (c.players == 2) {
            const Object* box = game.find("BoxJogador2");
            EXPECT_EQ(game.find("Arrow")->y >= box->y, c.activeAfter == 2) << "the arrow moved";
        }
        if (c.som) {
            // Locked in the frame of the outcome and for 30 more; a swipe meanwhile waits.
            EXPECT_FALSE(roda().spin().liberado);
            // Ten frames, two for the swipe's press and release, and eighteen more make up the 30
            // locked ones. The wheel is freed on the 31st and the waiting swipe is thrown in that
            // same frame.
            game.frames(10);
            swipeOf(400);
            game.frames(18);
            EXPECT_FALSE(roda().spin().liberado);
            EXPECT_FALSE(roda().spin().spinning);
            game.frames(1);
            EXPECT_TRUE(roda().spin().liberado);
            EXPECT_TRUE(roda().spin().spinning);
            // The kept swipe of 400 is worth 8.8 degrees, and its first frame of motion has
            // already taken off 0.05.
            EXPECT_EQ(roda().spin().rotateForce, degrees(8.8 - 0.05));
        } else {
            EXPECT_TRUE(roda().spin().liberado);
            swipeOf(400);
            EXPECT_TRUE(roda().spin().spinning) << "thrown again at once";
        }
    }
}

TEST_F(WheelScreen, OfSeveralSwipesDuringThePauseTheLastCounts) {
    enter(1, true, [](GameState& s) { s.gRodaDenovo = 0; });
    // The frame number of the stop, from which the pause is counted whatever the presses below
    // take.
    const long long outcome = throwOnto(0);
    swipeOf(400);
    swipeOf(600);
    game.down(200, 300);  // a press alone throws nothing
    // Runs up to outcome + 30, the last locked frame.
    game.frames(static_cast<int>(outcome + 31 - game.frame()) - 1);
    EXPECT_FALSE(roda().spin().spinning);
    game.frames(1);
    EXPECT_EQ(game.frame(), outcome + 31);
    EXPECT_TRUE(roda().spin().spinning);
    // 600 * 0.022 = 13.2 degrees on top of the resting angle; had the first swipe counted, it
    // would be 8.8.
    EXPECT_DOUBLE_EQ(roda().spin().angleDegrees(), 13.2 + *roda().spin().stopPosition() * 24);
}

TEST_F(WheelScreen, TwoSavesThenAWipe) {
    enter(1, true, [](GameState& s) { s.gPontos1 = 900; });
    // The order numbers tell which token is left, not just how many: the first save takes number 1
    // and leaves 2.
    const auto tokenOrders = [&] {
        std::vector<int> orders;
        for (Object* o : game.stage().all("Rodinha")) {
            orders.push_back(dynamic_cast<Rodinha&>(*o).order());
        }
        return orders;
    };
    // The text as it stands in the event, where the line break is written as a backslash and an n.
    // The number of saves left and the ending are added for each save.
    const std::string message =
        "\"kind\":\"message\",\"text\":\"Você foi salvo pelo 'Roda "
        "denovo'.\\nVocê tem mais ";
    struct Save {
        int left;
        std::vector<int> tokens;
        bool label;
    };
    for (const Save& save : {Save{1, {2}, true}, Save{0, {}, false}}) {
        SCOPED_TRACE(save.left);
        // Drops earlier events, so that the counts below see this throw's message alone.
        game.takeNew();
        const long long outcome = throwOnto(-100);
        EXPECT_EQ(game.state().gRodaDenovo, save.left);
        EXPECT_EQ(game.state().gPontos1, 900);
        EXPECT_TRUE(roda().spin().liberado) << "a save does not pause";
        EXPECT_EQ(tokenOrders(), save.tokens);
        EXPECT_EQ(drawn().text("rodar denovo") != nullptr, save.label);
        // The message opens on the second frame after the stop, so the first must bring nothing.
        game.frames(1);
        EXPECT_EQ(Harness::count(game.takeNew(), message), 0);
        game.frames(1);
        const auto events = game.takeNew();
        const std::string full = message + std::to_string(save.left) + " para usar\"";
        ASSERT_EQ(Harness::count(events, full), 1);
        EXPECT_EQ(Harness::count(events, "\"frame\":" + std::to_string(outcome + 2)), 1);
    }
    // With no saves left the third blow lands: the points go, the wheel pauses, and five frames
    // pass without the message that a save brings after two.
    throwOnto(-100);
    EXPECT_EQ(game.state().gPontos1, 0);
    EXPECT_EQ(game.state().gRodaDenovo, 0);
    EXPECT_FALSE(roda().spin().liberado);
    game.frames(5);
    EXPECT_EQ(Harness::count(game.takeNew(), "salvo"), 0);

    // The next visit takes the tokens away at entry.
    enter(1, true, [](GameState& s) { s.gSortea = false; });
    EXPECT_EQ(howMany("Rodinha"), 0);
}

// With one save left, the visits after it show the one token the save left, not two.
TEST_F(WheelScreen, AVisitAfterASaveShowsTheTokenItLeft) {
    enter(1, true, [](GameState& s) { s.gPontos1 = 900; });
    throwOnto(-100);
    // Lets the save's message, due two frames after the stop, come and go before the next visit.
    game.frames(3);
    ASSERT_EQ(game.state().gRodaDenovo, 1);
    // Neither coming back to the same round nor starting a new one gives a used save back.
    for (const bool newRound : {false, true}) {
        enter(1, true, [&](GameState& s) { s.gSortea = newRound; });
        std::vector<int> orders;
        for (Object* o : game.stage().all("Rodinha")) {
            orders.push_back(dynamic_cast<Rodinha&>(*o).order());
        }
        EXPECT_EQ(orders, std::vector<int>{2}) << (newRound ? "new round" : "same round");
        EXPECT_EQ(drawn().count("spr_rodinha"), 1);
    }
}

TEST_F(WheelScreen, TheValueGoesToTheBoardAndIsClearedAtTheNextEntry) {
    enter(1, true, [](GameState& s) { s.gAnguloRoda = 0; });
    swipeOf(800);
    // The 351 frames of motion left after the release and the frame of the stop, in which the
    // screen changes.
    game.frames(352);
    ASSERT_EQ(game.screen(), "responder");
    EXPECT_EQ(game.state().gValorLetra, 400);
    enter(1, true);
    EXPECT_EQ(game.state().gValorLetra, 0);
    EXPECT_FALSE(roda().spin().spinning) << "every visit starts from rest";
    EXPECT_EQ(roda().spin().rotateForce, 0);
}

// A wheel that always started from 0 could be played without risk: the strongest swipe
// always stopped on 400. It rests where it stopped, for the whole game.
TEST_F(WheelScreen, TheWheelRestsWhereItStoppedForTheWholeGame) {
    enter(1, true, [](GameState& s) { s.gAnguloRoda = 0; });
    swipeOf(800);
    game.frames(352);
    ASSERT_EQ(game.screen(), "responder");
    // Kept as the stop angle itself, not as the sector it paid, so the next spin continues from
    // the exact place.
    EXPECT_EQ(game.state().gAnguloRoda, degrees(182.75));

    // The next visit places the wheel at the stop and draws it there.
    enter(1, true, [](GameState& s) { s.gSortea = false; });
    EXPECT_EQ(roda().spin().angle, degrees(182.75));
    EXPECT_FALSE(roda().spin().stopPosition().has_value()) << "no stop yet in this visit";
    const KeepingCanvas canvas = drawn();
    const auto* wheel = canvas.sprite("spr_roda");
    ASSERT_NE(wheel, nullptr);
    EXPECT_DOUBLE_EQ(wheel->angle, 182.75);

    // The same swipe now starts from there and lands elsewhere.
    swipeOf(800);
    // The throw adds to the resting angle: 182.75 + 17.6 = 200.35 after the first frame.
    EXPECT_DOUBLE_EQ(roda().spin().angleDegrees(), 182.75 + 17.6);
    game.frames(352);
    ASSERT_EQ(game.screen(), "responder");
    EXPECT_EQ(game.state().gValorLetra, 200);
    EXPECT_EQ(game.state().gAnguloRoda, degrees(345.15));

    // An outcome that keeps the wheel screen keeps its stop too.
    enter(1, true, [](GameState& s) { s.gSortea = false; });
    throwOnto(0);
    ASSERT_EQ(game.screen(), "jogo");
    EXPECT_EQ(game.state().gAnguloRoda, roda().spin().angle);
    // Makes sure the wheel really moved on; otherwise the check above could pass on the angle of
    // the visit before.
    EXPECT_NE(game.state().gAnguloRoda, degrees(345.15));

    // A new game starts from 0 again.
    game.stage().gotoScreen("menu");
    game.frames(1);
    EXPECT_EQ(game.state().gAnguloRoda, 0);
    enter(1, true);
    EXPECT_EQ(roda().spin().angle, 0);
}

// An angle past a full turn is kept as it is; the first frame of the next spin folds it
// back to 0, as the motion always does.
TEST_F(WheelScreen, AStopPastAFullTurnIsFoldedByTheNextSpin) {
    enter(1, true, [](GameState& s) { s.gAnguloRoda = degrees(360.02); });
    EXPECT_EQ(roda().spin().angle, degrees(360.02));
    swipeOf(400);
    // The fold comes before the step and drops the excess: 360.02 becomes 0, then 8.8 is added.
    // Taking off 360 would give 8.82.
    EXPECT_EQ(roda().spin().angle, degrees(8.8));
}

TEST_F(WheelScreen, StopButtonAsksAndNoLeavesTheWheelAlone) {
    enter(1, true);
    // The answer is set before the click, ready for the question that the click opens.
    game.answer("no");
    game.click("BtnParar");
    EXPECT_EQ(Harness::count(game.takeNew(), "\"text\":\"Quer mesmo parar?\""), 1);
    game.frames(2);
    EXPECT_EQ(game.screen(), "jogo");
    // A tap elsewhere on this screen throws the wheel, so the button's press and release must not
    // reach it as one.
    EXPECT_FALSE(roda().spin().spinning) << "the answer to the button is not a throw";
    EXPECT_EQ(roda().spin().rotateForce, 0);

    game.answer("yes");
    game.click("BtnParar");
    EXPECT_EQ(game.screen(), "game_over");
}

}  // namespace
}  // namespace velmora
