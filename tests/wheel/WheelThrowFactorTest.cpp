// The hand behind a throw: every throw's force, after the swipe's clamp, scaled by a factor
// from 0.94 to 1 drawn from a stream of the throws' own, so that strong swipes do not all
// land where a player could learn, while a seed's rounds stay as they were.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/SeededRandom.h"
#include "platform/ThrowStreams.h"
#include "support/Harness.h"
#include "wheel/Roda.h"
#include "wheel/WheelSpin.h"

namespace velmora {
namespace {

using testing::Harness;

TEST(ThrowFactor, ScalesTheForceAfterTheClamp) {
    struct Case {
        double distance;
        int factor;
        MicroDegrees force;
    };
    const Case cases[] = {
        {800, kWholeThrow, degrees(17.6)},
        {1000, kWholeThrow, degrees(17.6)},
        // The clamp comes first: 1000 units at 0.94 is 800 units at 0.94, not 940.
        {1000, kWeakestThrow, degrees(16.544)},
        {500, 970'000, degrees(10.67)},
        // 7.172 x 0.999999 = 7.171992828, to the nearest millionth.
        {326, 999'999, 7'171'993},
        // 7.172 x 0.9400005 would round; a factor in millionths keeps it whole: 6.74168.
        {326, kWeakestThrow, 6'741'680},
    };
    for (const Case& c : cases) {
        SeededRandom unused(1);
        EXPECT_EQ(thrownForce(forceOfSwipe(c.distance, unused), c.factor), c.force)
            << c.distance << " at " << c.factor;
    }
}

TEST(ThrowFactor, DrawsSpreadOverTheWholeRangeFromTheirOwnStream) {
    SeededRandom throws(throwStreamSeed(1));
    int lo = kWholeThrow, hi = 0;
    double sum = 0;
    const int n = 20'000;
    for (int i = 0; i < n; ++i) {
        const int f = drawThrowFactor(throws);
        ASSERT_GE(f, kWeakestThrow);
        ASSERT_LE(f, kWholeThrow);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        sum += f;
    }
    EXPECT_LT(lo, kWeakestThrow + 1'000);
    EXPECT_GT(hi, kWholeThrow - 1'000);
    EXPECT_NEAR(sum / n / kWholeThrow, 0.97, 0.001);

    // The same seed, the same throws; another seed, other throws; and not the draws the
    // rounds of that seed take.
    auto firstTen = [](Random& r) {
        std::vector<int> out;
        for (int i = 0; i < 10; ++i) out.push_back(drawThrowFactor(r));
        return out;
    };
    SeededRandom a(throwStreamSeed(5)), b(throwStreamSeed(5)), c(throwStreamSeed(6)), rounds(5);
    const auto first = firstTen(a);
    EXPECT_EQ(first, firstTen(b));
    EXPECT_NE(first, firstTen(c));
    EXPECT_NE(first, firstTen(rounds));

    WholeThrows whole;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(drawThrowFactor(whole), kWholeThrow);
}

HeadlessOptions throwing(std::uint64_t seed, bool random) {
    HeadlessOptions o;
    o.seed = seed;
    o.randomThrows = random;
    return o;
}

void toTheWheel(Harness& game) {
    game.click("BtnJogar");
    ASSERT_TRUE(game.until("jogadores", 5));
    game.answer("Ana");
    game.click("Btn1Jogador");
    ASSERT_TRUE(game.until("jogo", 5));
    game.frames(1);
}

Roda& rodaOf(Harness& game) {
    auto* r = dynamic_cast<Roda*>(game.find("Roda"));
    if (!r) throw std::runtime_error("no wheel on " + game.screen());
    return *r;
}

struct Throw {
    int used = 0;  // the factor the throw was thrown with
    int next = 0;  // the factor drawn at its stop, for the next one
};

// Throws hard and runs to the frame of the stop, after which the wheel may be gone with its
// screen.
Throw throwHard(Harness& game) {
    Roda& roda = rodaOf(game);
    Throw t{roda.spin().throwFactor, -1};
    game.swipe(1100, 100);
    EXPECT_EQ(roda.spin().rotateForce + kSlowDownPerFrame, thrownForce(degrees(17.6), t.used))
        << "the release is the first frame of motion";
    auto outcome = roda.onResult;
    roda.onResult = [&roda, &t, outcome](int value) {
        t.next = roda.spin().throwFactor;
        outcome(value);
    };
    for (int i = 0; i < 1000 && t.next < 0; ++i) game.frames(1);
    EXPECT_GE(t.next, 0) << "the wheel never stopped";
    // A loss keeps the wheel: its own listener back, so no later stop reaches this throw's.
    if (game.screen() == "jogo") roda.onResult = outcome;
    return t;
}

TEST(ThrowFactor, DrawnAtEntryAndAtEveryRestOnlyWhenThrowsAreRandom) {
    for (const bool random : {false, true}) {
        SCOPED_TRACE(random ? "random" : "rules");
        Harness game(throwing(1, random));
        toTheWheel(game);
        game.state().gSom = false;
        std::vector<int> used;
        for (int i = 0; i < 4; ++i) {
            game.stage().gotoScreen("jogo");  // back from the board, or a fresh visit
            game.frames(1);
            const Throw t = throwHard(game);
            used.push_back(t.used);
            EXPECT_NE(t.next == t.used, random) << "drawn anew at the stop";
            if (!random) {
                EXPECT_EQ(t.next, kWholeThrow);
            }
        }
        const std::set<int> distinct(used.begin(), used.end());
        EXPECT_EQ(distinct.size(), random ? used.size() : 1u);
        if (!random) {
            EXPECT_EQ(used.front(), kWholeThrow);
        }
        for (const int f : used) {
            EXPECT_GE(f, kWeakestThrow);
            EXPECT_LE(f, kWholeThrow);
        }
    }
}

TEST(ThrowFactor, ASeedsRoundsAreTheSameHoweverTheWheelIsThrown) {
    for (const std::uint64_t seed : {1u, 3u, 7u}) {
        std::vector<TextList> rounds[2];  // rules, random
        for (const bool random : {false, true}) {
            Harness game(throwing(seed, random));
            toTheWheel(game);
            for (int round = 0; round < 3; ++round) {
                rounds[random].push_back(game.state().gLista);
                throwHard(game);
                game.frames(1);
                game.stage().gotoScreen("jogo");
                game.frames(1);
                // A tap's distance is drawn from the rounds' stream.
                game.swipe(400, 300);
                game.frames(1);
                game.state().gSortea = true;
                game.stage().gotoScreen("jogo");
                game.frames(1);
            }
        }
        EXPECT_EQ(rounds[0], rounds[1]) << "seed " << seed;
    }
}

}  // namespace
}  // namespace velmora
