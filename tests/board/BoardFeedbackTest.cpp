// What the board shows and plays beside the rules: the value at stake at entry, tiles
// turning over one after the other, the key of a missed letter, a lost board's reveal.
// The letters stay at their places throughout, and nothing of the game changes.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/Responder.h"
#include "board/RoundEnd.h"
#include "board/TileTurn.h"
#include "support/BoardFixture.h"
#include "support/RecordingCanvas.h"

namespace velmora {
namespace {

using testing::BoardGame;
using testing::Harness;
using testing::RecordingCanvas;

const BoardShow& show(BoardGame& game) {
    return findResponder(game.stage())->show();
}

RecordingCanvas drawn(BoardGame& game) {
    RecordingCanvas canvas;
    game.stage().draw(canvas);
    return canvas;
}

// Every tile of a pick has turned before the round-end check leaves the board, one after
// the other, each with its flick; a flick is feedback, under the rules' sounds.
TEST(BoardFeedback, TheTilesOfAPickTurnInOrderWithinTheFramesBeforeTheBoardIsLeft) {
    const std::vector<std::string> words = {"BANANA", "ABACAXI", "AMORA"};  // eight A
    BoardGame game;
    game.open({words, "Fruta", 0, 1, 300});
    const std::size_t before = game.draws().size();
    game.press("a");
    const long long hit = game.frame();
    ASSERT_EQ(game.draws().size(), before + 8);
    std::vector<long long> starts;
    for (std::size_t i = before; i < game.draws().size(); ++i) {
        starts.push_back(show(game).turnFrom(i));
    }
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
    EXPECT_EQ(starts.front(), hit);
    EXPECT_LT(starts.back(), starts.front() + 8) << "one after the other, not all at once";
    EXPECT_GT(starts.back(), starts.front());
    EXPECT_LE(starts.back() + tile_turn::kFrames, hit + kRoundEndAfterHit - 1)
        << "the last tile has turned in the last frame the board is drawn";
    // While turning, the blank faces lie over the letters, which stand at their places.
    const RecordingCanvas now = drawn(game);
    EXPECT_EQ(now.count("spr_branco") + now.count("spr_branco_verso"), 6 + 7 + 5 + 8)
        << "the tiles, and the faces turning over them";
    const auto events = game.takeNew();
    int flicks = 0;
    for (const auto& e : events) {
        if (e.find("snd_virar") == std::string::npos) continue;
        ++flicks;
        EXPECT_NE(e.find("\"priority\":2,"), std::string::npos) << e;
    }
    EXPECT_EQ(flicks, 1) << "in the frame of the hit, one flick for the first tile";
    game.frames(kRoundEndAfterHit - 1);
    flicks += Harness::count(game.takeNew(), "snd_virar");
    EXPECT_EQ(flicks, static_cast<int>(std::set<long long>(starts.begin(), starts.end()).size()));
    EXPECT_EQ(drawn(game).count("spr_branco"), 6 + 7 + 5) << "all turned";
}

TEST(BoardFeedback, LettersAlreadyOnTheBoardAtEntryDoNotTurnAgain) {
    BoardGame game;
    game.open({{"UVA", "KIWI", "FIGO"}, "Fruta", 0, 1, 200});
    game.press("i");
    game.enter(300);
    for (std::size_t i = 0; i < game.draws().size(); ++i) {
        EXPECT_EQ(show(game).turnFrom(i), -1);
    }
    EXPECT_EQ(Harness::count(game.takeNew(), "snd_virar"), 0);
}

TEST(BoardFeedback, WithTheSoundOffTilesTurnInSilence) {
    BoardGame game;
    game.state().gSom = false;
    game.open({{"UVA", "KIWI", "FIGO"}, "Fruta", 0, 1, 200});
    game.press("i");
    game.frames(14);
    const auto events = game.takeNew();
    EXPECT_EQ(Harness::count(events, "snd_virar"), 0);
    EXPECT_EQ(Harness::count(events, "snd_certo"), 1) << "the rules' sound plays all the same";
}

// A miss shows on its key, red and shaking, until the board is left; what the game says of
// the key (its sprite, its place) is what the rules say.
TEST(BoardFeedback, AMissedLetterShakesItsKeyAndMarksItRed) {
    struct Case {
        const char* letter;
        bool topRow;
    };
    for (const Case c : {Case{"z", false}, Case{"b", true}}) {
        SCOPED_TRACE(c.letter);
        BoardGame game;
        game.open({{"UVA", "KIWI", "FIGO"}, "Fruta", 0, 1, 200});
        Tecla* key = findTecla(game.stage(), c.letter);
        const double x = key->x;
        game.press(c.letter);
        EXPECT_TRUE(key->missed());
        EXPECT_EQ(key->sprite, "spr_tecla_usada");
        EXPECT_EQ(key->x, x);
        EXPECT_EQ(Harness::count(game.takeNew(), "\"name\":\"snd_batida\""), 1);
        game.frames(2);
        EXPECT_NE(key->shakeOffset(), 0);
        const RecordingCanvas canvas = drawn(game);
        EXPECT_EQ(canvas.count(c.topRow ? "spr_tecla_aba_erro" : "spr_tecla_erro"), 1);
        const auto* label = canvas.text(std::string(1, static_cast<char>(c.letter[0] - 32)));
        ASSERT_NE(label, nullptr);
        game.frames(20);
        EXPECT_EQ(key->shakeOffset(), 0) << "it settles, still red";
        EXPECT_EQ(drawn(game).count(c.topRow ? "spr_tecla_aba_erro" : "spr_tecla_erro"), 1);
    }
}

TEST(BoardFeedback, AHitAUsedKeyAndAClosedGateAreNoMiss) {
    BoardGame game;
    game.open({{"UVA", "KIWI", "FIGO"}, "Fruta", 0, 1, 200});
    game.press("i");  // a hit
    game.press("z");  // the gate is closed now: not taken
    EXPECT_FALSE(findTecla(game.stage(), "i")->missed());
    EXPECT_FALSE(findTecla(game.stage(), "z")->missed());
    game.enter(300);
    game.press("i");  // used in this round: ignored, the keyboard stays live
    EXPECT_FALSE(findTecla(game.stage(), "i")->missed());
    EXPECT_EQ(Harness::count(game.takeNew(), "snd_batida"), 0);
}

TEST(BoardFeedback, AWrongAnswerInTheAnswerAllModeIsAMissToo) {
    BoardGame game;
    game.open({{"UVA", "KIWI", "FIGO"}, "Fruta", 0, 2, 200});
    for (const char* l : {"u", "v", "a", "k", "i", "w", "f", "g"}) {
        game.state().gLiberaToque = true;
        game.press(l);
    }
    game.enter(300);
    game.frames(6);
    game.pressAnswerButton();
    game.press("x");  // the hidden O is asked
    EXPECT_TRUE(findTecla(game.stage(), "x")->missed());
}

TEST(BoardFeedback, ALostBoardTurnsItsHiddenTilesToShowWhatWasMissed) {
    BoardGame game;
    game.open({{"UVA", "KIWI", "FIGO"}, "Fruta", 0, 1, 200});
    game.state().lives = 0;
    game.press("z");  // the fourth miss
    game.frames(kRoundEndAfterMiss);
    ASSERT_LT(game.state().lives, 0);
    const std::size_t hidden = 3 + 4 + 4;
    ASSERT_EQ(game.draws().size(), hidden);
    game.frames(60);
    EXPECT_EQ(drawn(game).count("spr_branco_perdido"), static_cast<int>(hidden));
    EXPECT_EQ(game.screen(), "responder");
}

TEST(BoardFeedback, TheValueAtStakeShowsLargeForAMomentAtEntry) {
    BoardGame game;
    game.open({{"UVA", "KIWI", "FIGO"}, "Fruta", 0, 1, 700});
    RecordingCanvas canvas = drawn(game);
    EXPECT_EQ(canvas.count("spr_placa_700"), 1);
    EXPECT_NE(canvas.text("700"), nullptr);
    game.frames(60);
    EXPECT_EQ(drawn(game).count("spr_placa_700"), 0);
    // The keys can be pressed meanwhile.
    game.enter(500);
    game.press("u");
    EXPECT_EQ(game.state().gPontos1, 500);
}

TEST(BoardFeedback, TheTopRowHangsAsTabsFromTheScreensEdge) {
    BoardGame game;
    game.open({{"UVA", "KIWI", "FIGO"}, "Fruta", 0, 1, 700});
    const RecordingCanvas canvas = drawn(game);
    EXPECT_EQ(canvas.count("spr_tecla_aba"), 13);
    EXPECT_EQ(canvas.count("spr_tecla"), 13);
    for (Object* o : game.stage().all("Tecla")) EXPECT_EQ(o->sprite, "spr_tecla");
}

}  // namespace
}  // namespace velmora
