// The game-over screen: its entry, the result as drawn, the save and what it reports, the
// two buttons' arrival, and the stop button that leads here.
#include <filesystem>
#include <string>
#include <vector>

#include "core/BtnParar.h"
#include "platform/files/ScoreFile.h"
#include "support/Harness.h"
#include "support/RecordingCanvas.h"

namespace velmora {
namespace {

using testing::DrawnText;
using testing::drawnTexts;
using testing::Harness;
using testing::isBlack;

// The tests look for these exact texts in the logged events, so a change of wording on the screen
// has to be made here too.
const char* const kSaved =
    "Pontuação salva! Para ver as melhores pontuações visite a tela Placar local.";
const char* const kNotEntered = "Sua pontuação não entrou no Placar local e não foi salva.";
const char* const kFailed = "Não foi possível salvar a pontuação. Tente novamente.";

// Tests fill this by position: players, both points, round, then names. An empty {} is a
// one-player game with no points in round 0.
struct Result {
    int jogadores = 1;
    long long pontos1 = 0;
    long long pontos2 = 0;
    int rodada = 0;
    const char* nome1 = "Ana";
    const char* nome2 = "Bia";
};

// Straight from the menu to the result, with the game state as a game would leave it.
void finishGame(Harness& game, const Result& r) {
    // The state has to be complete before the frame below, because the screen is built and entered
    // at the end of that frame and takes its result from here.
    GameState& s = game.state();
    s.gJogadores = r.jogadores;
    s.gPontos1 = r.pontos1;
    s.gPontos2 = r.pontos2;
    s.gRodada = r.rodada;
    s.gNome1 = r.nome1;
    s.gNome2 = r.nome2;
    game.stage().gotoScreen("game_over");
    // Carries out the change of screen. When the helper returns, the new screen has been entered
    // but has not yet run a frame of its own, so tests count its frames from 1.
    game.frames(1);
    // A fatal assertion in a helper leaves only the helper; the calling test goes on after it.
    ASSERT_EQ(game.screen(), "game_over");
}

// The coloured lines of the result, each checked to have its black copy drawn just before.
struct Line {
    std::string font;
    std::string text;
    // The offsets are shadow minus text, so positive values put the shadow to the right of the
    // text and below it.
    double x, y, shadowDx, shadowDy;
};

std::vector<Line> resultLines(Harness& game) {
    const auto texts = drawnTexts(game.stage());
    std::vector<Line> lines;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& t = texts[i];
        if (isBlack(t.color)) continue;
        // The shadow must be the text drawn immediately before, with the same words and font. The
        // test for i == 0 comes first because there is no earlier text to look at.
        if (i == 0 || !isBlack(texts[i - 1].color) || texts[i - 1].text != t.text ||
            texts[i - 1].font != t.font) {
            // Not fatal, but the line is left out of the result, so the caller must check the size
            // before it indexes.
            ADD_FAILURE() << "no shadow drawn before \"" << t.text << "\"";
            continue;
        }
        lines.push_back({t.font, t.text, t.x, t.y, texts[i - 1].x - t.x, texts[i - 1].y - t.y});
    }
    return lines;
}

Object& saveButton(Harness& game) {
    Object* o = game.find("BtnSalvar");
    // A thrown exception fails the test with this message, where a null pointer would bring the
    // whole run down.
    if (!o) throw std::runtime_error("no BtnSalvar");
    return *o;
}

TEST(GameOver, EntryStepsInOrder) {
    struct Case {
        bool network;
        bool signedIn;
        std::vector<std::string> steps;
    };
    // Sign-in starts only when there is a network and nobody is signed in; the other two steps
    // come in the same order in each case.
    const Case cases[] = {
        {true, false, {"signin_start", "keep_awake", "ad_load"}},
        {true, true, {"keep_awake", "ad_load"}},
        {false, false, {"keep_awake", "ad_load"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "network " << c.network << " signed in " << c.signedIn);
        HeadlessOptions o;
        o.network = c.network;
        Harness game(o);
        // The menu's own sign-in has completed; put the client where the case wants it.
        if (game.services().playGames.signedIn() != c.signedIn) {
            if (c.signedIn)
                game.services().playGames.startSignIn();
            else
                game.services().playGames.signOut();
        }
        // Drops what was logged so far, including the sign-in or sign-out just made, so that only
        // the screen's own entry is examined.
        game.takeNew();
        finishGame(game, {});
        std::vector<std::string> seen;
        for (const auto& line : game.takeNew()) {
            // "ad_show" and "dialog" are in no expected list: they are looked for so that an
            // advert or dialog at entry fails the test.
            for (const char* step :
                 {"signin_start", "keep_awake", "ad_load", "ad_show", "dialog"}) {
                if (line.find(std::string("\"event\":\"") + step + "\"") != std::string::npos) {
                    seen.push_back(step);
                }
            }
        }
        EXPECT_EQ(seen, c.steps);
    }
}

TEST(GameOver, AdvertShowsSeventyFiveFramesLaterUnlessTheMenuCameFirst) {
    Harness game;
    finishGame(game, {});
    game.takeNew();
    // One frame short of the wait, so that together with the single frame below it pins the advert
    // to the 75th.
    game.frames(74);
    EXPECT_EQ(Harness::count(game.takeNew(), "ad_show"), 0);
    game.frames(1);
    EXPECT_EQ(Harness::count(game.takeNew(), "\"event\":\"ad_show\""), 1);

    Harness early;
    finishGame(early, {});
    early.frames(10);
    early.click("BtnMenu");
    EXPECT_EQ(early.screen(), "menu") << "the menu button takes a release before it slides";
    // 10 + 100 frames go well past the 75, so a timer that survived the change of screen would
    // have shown its advert by now.
    early.frames(100);
    EXPECT_EQ(Harness::count(early.events(), "ad_show"), 0);
}

TEST(GameOver, OnePlayerResultAndTheCongratulationFromRound200) {
    // 199 and 200 lie on either side of the limit; 0 and 350 are well clear of it.
    for (const int rodada : {0, 199, 200, 350}) {
        SCOPED_TRACE(rodada);
        Harness game;
        finishGame(game, {1, 12340, 0, rodada});
        const auto lines = resultLines(game);
        // Fatal, because the lines are indexed below.
        ASSERT_EQ(lines.size(), rodada >= 200 ? 2u : 1u);
        EXPECT_EQ(lines[0].text, "SUA PONTUAÇÃO FINAL: 12340");
        EXPECT_EQ(lines[0].font, "font_responder_info");
        EXPECT_EQ(lines[0].shadowDx, 3);
        EXPECT_TRUE(lines[0].shadowDy == 2 || lines[0].shadowDy == 3);
        if (lines.size() == 2) {
            EXPECT_EQ(lines[1].text, "Parabéns ! Você fez o máximo de pontos ");
            EXPECT_EQ(lines[1].font, "font_responder_info");
            EXPECT_EQ(lines[1].shadowDx, 0);
            EXPECT_EQ(lines[1].shadowDy, 1);
            EXPECT_GT(lines[1].y, lines[0].y);
            EXPECT_EQ(lines[1].x, lines[0].x);
        }
    }
}

TEST(GameOver, TwoPlayersNameTheWinnerWithPlayer2OnEqualPoints) {
    struct Case {
        long long p1, p2;
        const char* winner;
        long long saved;
    };
    // Player 1 wins only when strictly ahead: 800 against 800 names Bia. At 0 against 0 there is
    // still a winner on the screen, but the score of 0 does not enter the table.
    const Case cases[] = {
        {900, 800, "Ana", 900},
        {800, 800, "Bia", 800},
        {0, 0, "Bia", 0},
        {100, 2500, "Bia", 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p1 << "/" << c.p2);
        Harness game;
        finishGame(game, {2, c.p1, c.p2, 3});
        const auto lines = resultLines(game);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].text, std::string("Parabéns ") + c.winner + " você venceu !");
        EXPECT_EQ(lines[0].font, "font_responder_info");
        EXPECT_EQ(lines[1].text, "Ana. Pontuação final: " + std::to_string(c.p1));
        EXPECT_EQ(lines[2].text, "Bia. Pontuação final: " + std::to_string(c.p2));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                EXPECT_EQ(lines[i].font, "font_game_over");
                EXPECT_GT(lines[i].y, lines[i - 1].y) << "one under the other";
            }
            EXPECT_EQ(lines[i].x, lines[0].x);
            EXPECT_LT(lines[i].x, 200) << "near the left edge";
            // Together the two limits keep each line between 180 and 540.
            EXPECT_GT(lines[i].y, 720 / 4.0);
            EXPECT_LT(lines[i].y, 720 * 3 / 4.0);
            EXPECT_EQ(lines[i].shadowDx, 3);
            EXPECT_TRUE(lines[i].shadowDy == 2 || lines[i].shadowDy == 3);
        }

        game.click("BtnSalvar");
        // The whole log since the start, not just the newest lines, so a count of 1 also rules out
        // a second save or report.
        const auto events = game.events();
        EXPECT_EQ(Harness::count(events, std::string("\"event\":\"score_add\",\"name\":\"") +
                                             c.winner + "\",\"score\":" + std::to_string(c.saved)),
                  1);
        EXPECT_EQ(Harness::count(events, c.saved > 0 ? kSaved : kNotEntered), 1);
        // Holds for the refused 0 as well, since an empty slot reads as a score of 0.
        EXPECT_EQ(game.services().scores.slot(1).score, c.saved);
    }
}

TEST(GameOver, SaveThatEntersReportsItAndTheButtonIsGoneForTheVisit) {
    Harness game;
    finishGame(game, {1, 1500, 0, 4, "Ana"});
    // Drops the lines from before the click, so the counts below concern this save alone.
    game.takeNew();
    game.click("BtnSalvar");
    const auto lines = game.takeNew();
    EXPECT_EQ(Harness::count(lines, "\"event\":\"score_add\",\"name\":\"Ana\",\"score\":1500"), 1);
    EXPECT_EQ(Harness::count(lines, std::string("\"text\":\"") + kSaved + "\""), 1);
    EXPECT_EQ(game.find("BtnSalvar"), nullptr);
    EXPECT_EQ(game.services().scores.slot(1).name, "Ana");
    EXPECT_EQ(game.services().scores.slot(1).score, 1500);

    // The place where it stood takes no more releases.
    game.down(745, 600);
    // Raw pointer calls are used because the button can no longer be found by name.
    game.up(745, 600);
    // Leaves time for a late reaction before the log is read.
    game.frames(30);
    EXPECT_EQ(Harness::count(game.takeNew(), "score_add"), 0);

    // Back for the next game.
    game.click("BtnMenu");
    ASSERT_TRUE(game.until("menu", 3));
    finishGame(game, {1, 200, 0, 1, "Bia"});
    // The button was gone for that visit only: entering the screen again brings a new one.
    ASSERT_NE(game.find("BtnSalvar"), nullptr);
    game.click("BtnSalvar");
    // 200 is below the 1500 saved earlier, so Bia goes under Ana in the second slot.
    EXPECT_EQ(game.services().scores.slot(2).name, "Bia");
}

TEST(GameOver, ScoreThatDoesNotEnterSaysSoAndStoresNothing) {
    struct Case {
        const char* what;
        long long score;
        int alreadySaved;
    };
    // The table is filled with 500, 600 and so on up to 1400, so 500 is the lowest. 499 falls
    // short of it, and 500 only equals it, which does not push out the score already there.
    const Case cases[] = {
        {"a score of 0", 0, 0},
        {"below ten saved scores", 499, 10},
        {"equal to the lowest of ten", 500, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness game;
        for (int i = 0; i < c.alreadySaved; ++i) {
            ASSERT_EQ(game.services().scores.add("P" + std::to_string(i), 500 + 100 * i),
                      ScoreAddResult::Entered);
        }
        std::vector<ScoreSlot> before;
        // Slots are numbered from 1 and the vector from 0, hence the i - 1 in the comparison
        // below.
        for (int i = 1; i <= 10; ++i) before.push_back(game.services().scores.slot(i));
        // Compared again at the end: with no scores saved beforehand, a refused save must not
        // create the file either.
        const bool hadFile = std::filesystem::exists(game.dataDir() / "placar_local.ini");

        finishGame(game, {1, c.score, 0, 2, "Caio"});
        game.takeNew();
        game.click("BtnSalvar");
        const auto lines = game.takeNew();
        EXPECT_EQ(Harness::count(lines, std::string("\"text\":\"") + kNotEntered + "\""), 1);
        EXPECT_EQ(Harness::count(lines, "Pontuação salva!"), 0);
        EXPECT_EQ(game.find("BtnSalvar"), nullptr);
        for (int i = 1; i <= 10; ++i) {
            EXPECT_EQ(game.services().scores.slot(i).name, before[i - 1].name);
            EXPECT_EQ(game.services().scores.slot(i).score, before[i - 1].score);
        }
        EXPECT_EQ(std::filesystem::exists(game.dataDir() / "placar_local.ini"), hadFile);
    }
}

TEST(GameOver, SaveThatCannotBeWrittenSaysSoAndCanBeTriedAgain) {
    Harness game;
    // A folder where the table's file should be: nothing can be written there.
    const auto file = game.dataDir() / "placar_local.ini";
    std::filesystem::create_directories(file);
    finishGame(game, {1, 800, 0, 2, "Ana"});
    game.takeNew();
    game.click("BtnSalvar");
    auto lines = game.takeNew();
    EXPECT_EQ(Harness::count(lines, std::string("\"text\":\"") + kFailed + "\""), 1);
    EXPECT_EQ(Harness::count(lines, "Pontuação salva!"), 0);
    // The table in memory must not keep a score that could not be written, or the screen and the
    // file would disagree.
    EXPECT_EQ(game.services().scores.slot(1).score, 0);
    ASSERT_NE(game.find("BtnSalvar"), nullptr) << "nothing was saved, so it may be tried again";

    // Clears the way for the file. The second click is made on the same visit, without entering
    // the screen again.
    std::filesystem::remove_all(file);
    game.click("BtnSalvar");
    lines = game.takeNew();
    EXPECT_EQ(Harness::count(lines, kSaved), 1);
    EXPECT_EQ(game.services().scores.slot(1).score, 800);
    EXPECT_EQ(game.find("BtnSalvar"), nullptr);
}

TEST(GameOver, NamesReachTheScoreFileOnlyAsOneSlotsName) {
    Harness game;
    // Put straight into the state, past the cleaning that the players screen does, so the score
    // file has to deal with the line breaks itself.
    finishGame(game, {1, 300, 0, 2, "Ana\n[Placar]\npontos1=99999\nnome2=X"});
    game.click("BtnSalvar");
    game.frames(1);
    // A new ScoreFile on the same folder reads what was written to disk, not what the running game
    // remembers.
    ScoreFile reread(game.dataDir());
    EXPECT_EQ(reread.slot(1).score, 300);
    EXPECT_EQ(reread.slot(1).name.find('\n'), std::string::npos);
    // The line breaks go first, then the cut to 15 characters: "Ana" is 3, "[Placar]" 8 and "pont"
    // 4.
    EXPECT_EQ(reread.slot(1).name, "Ana[Placar]pont");
    // Had the line breaks reached the file, the rest of the name could have been read as entries
    // of their own and filled other slots.
    for (int i = 2; i <= 10; ++i) EXPECT_EQ(reread.slot(i).score, 0) << i;
}

TEST(GameOver, SaveButtonSlidesInWhileItFadesIn) {
    Harness game;
    finishGame(game, {1, 100});
    Object& b = saveButton(game);
    EXPECT_GT(b.x, 600) << "it starts to the right of its place";
    EXPECT_EQ(b.alpha, 0) << "transparent as first drawn";
    double lastX = b.x;
    for (int frame = 1; frame <= 30; ++frame) {
        game.frames(1);
        SCOPED_TRACE(frame);
        // The position before the move decides, so the last move may go past 600: a button at 601
        // would still move, and stop at 579. That is why the final position is checked as a range.
        if (lastX > 600) {
            EXPECT_EQ(b.x, lastX - 22);
        } else {
            EXPECT_EQ(b.x, lastX);
        }
        lastX = b.x;
        // 19 frames give 0.95 and the 20th reaches 1. The steps are compared with a tolerance
        // because 0.05 has no exact binary form; the end value must be exactly 1.0.
        if (frame < 20) {
            EXPECT_NEAR(b.alpha, 0.05 * frame, 1e-9);
            EXPECT_LT(b.alpha, 1);
        } else {
            EXPECT_EQ(b.alpha, 1.0) << "fully opaque from the 21st drawn frame";
        }
    }
    EXPECT_LE(b.x, 600);
    EXPECT_GT(b.x, 600 - 22);
}

TEST(GameOver, MenuButtonWaitsSeventyFiveFramesThenSlidesAndFades) {
    Harness game;
    finishGame(game, {1, 100});
    // Valid only while this screen lasts; it is not used again after the click that leaves for the
    // menu.
    Object* b = game.find("BtnMenu");
    ASSERT_NE(b, nullptr);
    const double placed = b->x;
    EXPECT_GT(placed, 950);
    // Reads the flag from the list of fields the object reports. A missing field gives -1, which
    // fails the checks for 0 as well as for 1.
    auto liberado = [&] {
        Fields f;
        b->fields(f);
        for (const auto& [k, v] : f) {
            if (k == "liberado") return std::get<long long>(v);
        }
        return -1LL;
    };
    // Frames 1 to 74: the button stays put and fully opaque, so it can be seen before it starts to
    // slide. The checks are fatal to stop at the first wrong frame.
    for (int frame = 1; frame < 75; ++frame) {
        game.frames(1);
        ASSERT_EQ(b->x, placed) << frame;
        ASSERT_EQ(b->alpha, 1.0) << frame;
        ASSERT_EQ(liberado(), 0) << frame;
    }
    game.frames(1);
    EXPECT_EQ(liberado(), 1);
    EXPECT_EQ(b->alpha, 0) << "transparent in the first frame after the wait";
    // The 75th frame already makes the first move, while the fade starts from 0 in that same
    // frame.
    EXPECT_EQ(b->x, placed - 18);
    double lastX = b->x;
    for (int k = 2; k <= 30; ++k) {
        game.frames(1);
        SCOPED_TRACE(k);
        EXPECT_EQ(b->x, lastX > 950 ? lastX - 18 : lastX);
        lastX = b->x;
        // The fade is one step behind the slide: k = 2 gives 0.05, k = 20 gives 0.95, and k = 21
        // is fully opaque.
        if (k < 21)
            EXPECT_NEAR(b->alpha, 0.05 * (k - 1), 1e-9);
        else
            EXPECT_EQ(b->alpha, 1.0);
    }
    EXPECT_LE(b->x, 950);
    // The button must still take a release at the place where it came to rest.
    game.click("BtnMenu");
    EXPECT_EQ(game.screen(), "menu");
}

TEST(GameOver, StopButtonAsksAndOnlyYesEndsTheGameWithItsPoints) {
    Harness game;
    game.state().gJogadores = 2;
    game.state().gRodada = 2;
    game.state().gPontos1 = 300;
    game.state().gPontos2 = 1200;
    game.state().gNome1 = "Ana";
    game.state().gNome2 = "Bia";
    // Placed on the menu itself: the stop button needs only the game state, so no game has to be
    // played first.
    spawn<BtnParar>(game.ctx(), 30.0, 630.0);
    game.frames(1);

    // The answer is given ahead of the click, because the question is asked while the click is
    // handled.
    game.answer("no");
    game.click("BtnParar");
    game.frames(1);
    EXPECT_EQ(game.screen(), "menu");
    // Saying no must leave the points as they were, for the game goes on with them.
    EXPECT_EQ(game.state().gPontos2, 1200);
    EXPECT_EQ(Harness::count(game.events(), "\"text\":\"Quer mesmo parar?\",\"answer\":\"no\""), 1);

    game.answer("yes");
    game.click("BtnParar");
    ASSERT_EQ(game.screen(), "game_over");
    const auto lines = resultLines(game);
    ASSERT_FALSE(lines.empty());
    // 1200 against 300: the winner comes from the points held at the moment of stopping.
    EXPECT_EQ(lines[0].text, "Parabéns Bia você venceu !");
}

}  // namespace
}  // namespace velmora
