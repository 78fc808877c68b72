// What the wheel screen shows and plays around a spin, beside the rules: ticks of the
// pegs, the flap, the band lit under the pointer, the banner after a loss, points that
// count, a token leaving, the paper of a board solved. None of it may touch the game.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/Harness.h"
#include "support/RecordingCanvas.h"
#include "support/WheelFixture.h"
#include "wheel/Roda.h"
#include "wheel/SectorTable.h"

namespace velmora {
namespace {

using testing::Harness;

class WheelFeedback : public testing::WheelVisit {
  protected:
    // These tests look at what comes after the entry: its frame's events are taken too.
    void enter(int players, bool som, const std::function<void(GameState&)>& tweak = {}) {
        WheelVisit::enter(players, som, tweak);
        game.takeNew();
    }
    static int count(const std::vector<std::string>& events, const std::string& piece) {
        return Harness::count(events, piece);
    }
};

TEST_F(WheelFeedback, PegsTickFastAtFirstAndSlowlyAtTheEnd) {
    enter(1, true, [](GameState& s) { s.gAnguloRoda = 0; });
    game.swipe(1000, 200);  // 17.6 degrees a frame, 352 frames
    std::vector<int> perSecond;
    for (int second = 0; second < 6; ++second) {
        game.frames(second == 0 ? 58 : 60);
        perSecond.push_back(count(game.takeNew(), "\"name\":\"snd_tique\""));
    }
    EXPECT_GE(perSecond.front(), 50) << "about one peg a frame at the start";
    EXPECT_LT(perSecond.back(), perSecond.front() / 3);
    EXPECT_TRUE(std::is_sorted(perSecond.rbegin(), perSecond.rend())) << "slowing down";
    // Every tick is a feedback sound: below the rules' sounds.
    enter(1, true);
    game.swipe(1000, 200);
    game.frames(30);
    for (const auto& e : game.takeNew()) {
        if (e.find("snd_tique") != std::string::npos) {
            EXPECT_NE(e.find("\"priority\":1,"), std::string::npos) << e;
        }
    }
}

TEST_F(WheelFeedback, WithTheSoundOffTheWheelIsSilentAndTheRulesAreNot) {
    enter(1, false, [](GameState& s) { s.gRodaDenovo = 0; });
    throwOnto(-100);
    game.frames(80);
    const auto events = game.takeNew();
    EXPECT_EQ(count(events, "\"event\":\"sound\""), 0);
    EXPECT_EQ(game.state().gPontos1, 0);
}

TEST_F(WheelFeedback, TheFlapIsKickedByThePegsAndRestsWithTheWheel) {
    enter(1, true);
    EXPECT_EQ(roda().flap(), 0);
    game.swipe(1000, 200);
    game.frames(5);
    EXPECT_LT(roda().flap(), -10) << "pushed to the left by a fast wheel";
    enter(1, true, [](GameState& s) { s.gSortea = false; });
    throwOnto(0);
    game.frames(20);
    EXPECT_EQ(roda().flap(), 0);
}

// The light never disagrees with the table: the band lit after a stop is the band the
// lookup paid, whatever the value.
TEST_F(WheelFeedback, TheBandLitAfterTheStopIsTheOneThatPays) {
    for (const int value : {0, -100, 0}) {
        enter(1, false, [](GameState& s) {
            s.gRodaDenovo = 0;
            s.gSortea = false;
        });
        EXPECT_FALSE(roda().litBand().has_value()) << "nothing lit at entry";
        throwOnto(value);
        ASSERT_TRUE(roda().litBand().has_value());
        EXPECT_EQ(kSectors[*roda().litBand()].value, value);
        EXPECT_EQ(*roda().litBand(), sectorIndexAt(*roda().spin().stopAngle));
        EXPECT_EQ(drawn().count("spr_roda_luz" + std::to_string(*roda().litBand() + 1)), 1);
        // The next throw puts the light out until the wheel slows again.
        game.swipe(1000, 200);
        game.frames(1);
        EXPECT_FALSE(roda().litBand().has_value());
        game.frames(335);
        ASSERT_TRUE(roda().spin().spinning);
        ASSERT_TRUE(roda().litBand().has_value()) << "lit while it creeps";
        EXPECT_EQ(*roda().litBand(), sectorIndexAt(lookupAngle(roda().spin().angle)));
    }
}

TEST_F(WheelFeedback, ALossIsSaidOverThePauseOrForASecond) {
    struct Case {
        int players, active, value;
        bool som;
        int frames;
        const char* sprite;
        const char* player;  // whose turn it is after
    };
    const Case cases[] = {
        {1, 1, 0, true, 31, "spr_faixa_passa", ""},
        {1, 1, 0, false, 60, "spr_faixa_passa", ""},
        {1, 1, -100, true, 31, "spr_faixa_perde", ""},
        {2, 1, 0, true, 31, "spr_faixa_passa", "Beto"},
        {2, 2, -100, false, 60, "spr_faixa_perde", "Ana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.players << "p " << c.value << " som " << c.som);
        enter(c.players, c.som, [&](GameState& s) {
            s.gJogadorAtivo = c.active;
            s.gRodaDenovo = 0;
            s.gPontos1 = s.gPontos2 = 300;
        });
        throwOnto(c.value);
        ASSERT_TRUE(roda().banner().active());
        EXPECT_EQ(roda().banner().sprite(), c.sprite);
        EXPECT_EQ(roda().banner().player(), c.player);
        EXPECT_EQ(drawn().count(c.sprite), 1);
        game.frames(c.frames - 1);
        EXPECT_TRUE(roda().banner().active());
        game.frames(1);
        EXPECT_FALSE(roda().banner().active());
        const auto events = game.takeNew();
        (void)events;
    }
}

// A save's message explains the banner under it: the banner stands from the frame of the
// stop, before the message opens two frames later, and is still there when it does.
TEST_F(WheelFeedback, TheBannerStartsAtTheStopAndTheSavesMessageStandsOverIt) {
    enter(1, true, [](GameState& s) { s.gPontos1 = 300; });
    const long long stop = throwOnto(-100);
    ASSERT_EQ(game.state().gRodaDenovo, 1) << "the save took the blow";
    EXPECT_TRUE(roda().banner().active());
    EXPECT_EQ(roda().banner().sprite(), "spr_faixa_perde");
    EXPECT_EQ(drawn().count("spr_faixa_perde"), 1) << "drawn in the frame of the stop";
    game.takeNew();
    game.frames(2);
    const auto events = game.takeNew();
    ASSERT_EQ(testing::Harness::count(events, "salvo pelo"), 1);
    EXPECT_EQ(game.frame(), stop + 2);
    EXPECT_TRUE(roda().banner().active());
    EXPECT_EQ(drawn().count("spr_faixa_perde"), 1) << "under the message";
}

TEST_F(WheelFeedback, AWipedScoreSoundsAndCountsDownToZero) {
    enter(2, true, [](GameState& s) {
        s.gPontos1 = 2400;
        s.gPontos2 = 800;
    });
    throwOnto(-100);
    EXPECT_EQ(count(game.takeNew(), "\"name\":\"snd_zerado\""), 1);
    EXPECT_EQ(game.state().gPontos1, 0);
    game.frames(2);
    const auto midway = drawn();
    EXPECT_EQ(midway.text("0"), nullptr) << "still on its way down";
    EXPECT_NE(midway.text("800"), nullptr) << "player 2 keeps theirs";
    game.frames(30);
    EXPECT_NE(drawn().text("0"), nullptr);
    // Nothing was there to wipe: no sound.
    enter(1, true, [](GameState& s) {
        s.gPontos1 = 0;
        s.gRodaDenovo = 0;
    });
    throwOnto(-100);
    EXPECT_EQ(count(game.takeNew(), "snd_zerado"), 0);
}

TEST_F(WheelFeedback, PointsWonOnTheBoardCountUpOnTheWheelWithTheGainBeside) {
    enter(1, true, [](GameState& s) { s.gPontos1 = 500; });
    ASSERT_NE(drawn().text("500"), nullptr);
    // A visit of the board pays 1200.
    game.stage().gotoScreen("responder");
    game.frames(1);
    game.state().gPontos1 = 1700;
    enter(1, true, [](GameState& s) { s.gSortea = false; });
    EXPECT_NE(drawn().text("500"), nullptr) << "the entry shows what was shown before";
    game.frames(8);
    const auto counting = drawn();
    EXPECT_NE(counting.text("+1200"), nullptr);
    EXPECT_EQ(counting.text("1700"), nullptr);
    game.frames(30);
    EXPECT_NE(drawn().text("1700"), nullptr);
    game.frames(30);
    EXPECT_EQ(drawn().text("+1200"), nullptr) << "the gain has faded";
    // A new game starts from its own points, not from the last game's.
    game.stage().gotoScreen("menu");
    game.frames(1);
    enter(1, true);
    EXPECT_NE(drawn().text("0"), nullptr);
    EXPECT_EQ(drawn().text("+1200"), nullptr);
}

TEST_F(WheelFeedback, ATwoPlayerTurnThatChangedOffTheWheelIsNamed) {
    enter(2, true);
    EXPECT_EQ(roda().banner().player(), "Ana") << "the game's first turn";
    EXPECT_TRUE(roda().banner().sprite().empty());
    game.frames(70);
    // Back from the board with the turn unchanged: nothing to say.
    enter(2, true, [](GameState& s) { s.gSortea = false; });
    EXPECT_FALSE(roda().banner().active());
    // A miss on the board passed the turn.
    enter(2, true, [](GameState& s) {
        s.gSortea = false;
        s.gJogadorAtivo = 2;
    });
    EXPECT_EQ(roda().banner().player(), "Beto");
    testing::RecordingCanvas canvas = drawn();
    game.frames(12);
    EXPECT_NE(drawn().text("Vez de Beto"), nullptr);
}

TEST_F(WheelFeedback, ASavedTokenIsSeenLeaving) {
    enter(1, true, [](GameState& s) { s.gPontos1 = 900; });
    EXPECT_EQ(drawn().count("spr_rodinha"), 2);
    throwOnto(-100);
    EXPECT_EQ(game.stage().all("Rodinha").size(), 1u);
    EXPECT_EQ(drawn().count("spr_rodinha"), 2) << "the one that goes is still in the air";
    game.frames(45);
    EXPECT_EQ(drawn().count("spr_rodinha"), 1);
}

TEST_F(WheelFeedback, ABoardSolvedIsCelebratedOnTheWayBack) {
    struct Case {
        int players, rodada;
        bool sortea;
        int fanfares;
    };
    const Case cases[] = {
        {1, 3, true, 1}, {2, 2, true, 1}, {1, 0, true, 0}, {1, 3, false, 0}, {2, 5, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.players << "p round " << c.rodada);
        game.stage().gotoScreen("menu");
        game.frames(1);
        GameState& s = game.state();
        s.gJogadores = c.players;
        s.gRodada = c.rodada;
        s.gSortea = c.sortea;
        game.takeNew();
        game.stage().gotoScreen("jogo");
        game.frames(1);
        const auto events = game.takeNew();
        EXPECT_EQ(count(events, "\"name\":\"snd_vitoria\""), c.fanfares);
        if (c.fanfares == 0) continue;
        // After the entry's own sounds were stopped, and as feedback.
        const auto stop = std::find_if(events.begin(), events.end(), [](const std::string& e) {
            return e.find("sound_stop_all") != std::string::npos;
        });
        const auto fanfare = std::find_if(events.begin(), events.end(), [](const std::string& e) {
            return e.find("snd_vitoria") != std::string::npos;
        });
        EXPECT_LT(stop - events.begin(), fanfare - events.begin());
        game.frames(20);
        const auto canvas = drawn();
        EXPECT_EQ(game.screen(), "jogo");
    }
}

// Fifteen of the widest letter ran out of the player's panel.
TEST_F(WheelFeedback, ANameTooWideForItsPanelIsSetSmallerToFit) {
    const std::string wide(15, 'W');
    enter(2, true, [&](GameState& s) {
        s.gNome1 = wide;
        s.gNome2 = "Bia";
    });
    testing::RecordingCanvas canvas(30);  // 30 units a letter: 450 for the name
    game.stage().draw(canvas);
    const auto* name = canvas.text(wide);
    ASSERT_NE(name, nullptr);
    EXPECT_LT(name->scale, 1.0);
    const double right = name->x + 450 * name->scale;
    EXPECT_LE(right, 30 + 380 - 20 + 0.5) << "inside the panel, with its margin";
    const auto* bia = canvas.text("Bia");
    ASSERT_NE(bia, nullptr);
    EXPECT_EQ(bia->scale, 1.0) << "a name that fits is left as it is";
}

}  // namespace
}  // namespace velmora
