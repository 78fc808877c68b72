// The window's and the browser's loop driven by a fake clock: the logic steps at the rules'
// rate whatever the display's, and stands still while a dialog waits.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/FrameLoop.h"
#include "app/GameSession.h"
#include "app/ObjectLookup.h"
#include "platform/headless/EventLog.h"
#include "platform/headless/HeadlessServices.h"
#include "support/Harness.h"
#include "wheel/Roda.h"

namespace velmora {
namespace {

class LoopFixture {
  public:
    LoopFixture() {
        options_.dataDir = testing::freshDataDir().string();
        log_ = std::make_unique<EventLog>(out_, [this] { return session_->stage.frame(); });
        platform_ = std::make_unique<HeadlessPlatformServices>(*log_, options_);
        session_ = std::make_unique<GameSession>(platform_->services());
        session_->start();
        loop_ = std::make_unique<FrameLoop>(*session_);
    }

    GameSession& session() { return *session_; }
    FrameLoop& loop() { return *loop_; }

    // Refreshes at hz for the given seconds of fake time; the steps they ran.
    long long refresh(double hz, double seconds) {
        long long steps = 0;
        const auto n = static_cast<long long>(seconds * hz);
        for (long long i = 0; i < n; ++i) {
            now_ += 1.0 / hz;
            steps += loop_->tick(now_);
        }
        return steps;
    }
    // Refreshes at hz until done() holds; the seconds of fake time that took.
    template <class Done>
    double refreshUntil(double hz, Done done) {
        const double from = now_;
        for (int i = 0; i < 100000 && !done(); ++i) {
            now_ += 1.0 / hz;
            loop_->tick(now_);
        }
        return now_ - from;
    }
    void tap(const std::string& name, double hz) {
        Object* o = findByName(session_->stage, name);
        ASSERT_NE(o, nullptr) << name;
        loop_->queue({true, false, o->centreX(), o->centreY()});
        loop_->queue({false, true, o->centreX(), o->centreY()});
        refresh(hz, 0.1);
    }

  private:
    HeadlessOptions options_;
    std::ostringstream out_;
    std::unique_ptr<EventLog> log_;
    std::unique_ptr<HeadlessPlatformServices> platform_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<FrameLoop> loop_;
    double now_ = 50;
};

TEST(FrameLoop, StepsTheRulesRateAtEveryDisplayRate) {
    for (double hz : {60.0, 120.0, 144.0, 30.0}) {
        SCOPED_TRACE(hz);
        LoopFixture f;
        const long long frame = f.session().stage.frame();
        const long long steps = f.refresh(hz, 5);
        EXPECT_NEAR(static_cast<double>(steps), 300, 1);
        EXPECT_EQ(f.session().stage.frame() - frame, steps);
    }
}

TEST(FrameLoop, ADialogHoldsTheLogicUntilItIsAnswered) {
    LoopFixture f;
    f.tap("BtnSair", 120);
    ASSERT_NE(f.session().dialog(), nullptr);
    EXPECT_EQ(f.session().dialog()->text, "Quer mesmo sair?");
    const long long frame = f.session().stage.frame();
    EXPECT_EQ(f.refresh(120, 3), 0);
    EXPECT_EQ(f.session().stage.frame(), frame);

    f.session().answer({false, {}});
    EXPECT_EQ(f.session().dialog(), nullptr);
    // The three seconds the dialog stood open are not owed to the logic.
    EXPECT_NEAR(static_cast<double>(f.refresh(120, 1)), 60, 1);
    EXPECT_EQ(f.session().stage.screen(), "menu");
}

TEST(FrameLoop, ASpinLastsTheSameTimeAt60And120And144Hertz) {
    std::vector<double> seconds;
    for (double hz : {60.0, 120.0, 144.0}) {
        LoopFixture f;
        f.tap("BtnJogar", hz);
        f.tap("Btn1Jogador", hz);
        ASSERT_NE(f.session().dialog(), nullptr);
        f.session().answer({true, "Ana"});
        // The name's save holds the frame as the dialog did, until it has run.
        ASSERT_TRUE(f.session().held());
        EXPECT_EQ(f.refresh(hz, 0.5), 0);
        Dialogs& dialogs = f.session().ctx.services.dialogs;
        if (auto work = dialogs.takeWork()) work();
        f.session().finishWork();
        f.refreshUntil(hz, [&] { return f.session().stage.screen() == "jogo"; });
        f.refresh(hz, 0.5);
        auto* roda = dynamic_cast<Roda*>(findByName(f.session().stage, "Roda"));
        ASSERT_NE(roda, nullptr);
        // The strongest throw turns for 352 frames.
        f.loop().queue({true, false, 1100, 360});
        f.loop().queue({false, true, 100, 360});
        f.refreshUntil(hz, [&] { return roda->spin().spinning; });
        const long long from = f.session().stage.frame();
        seconds.push_back(f.refreshUntil(
            hz, [&] { return f.session().stage.screen() != "jogo" || !roda->spin().spinning; }));
        EXPECT_EQ(f.session().stage.frame() - from, 352) << hz;
    }
    for (double s : seconds) EXPECT_NEAR(s, seconds[0], 1.0 / 60 + 1e-9);
}

}  // namespace
}  // namespace velmora
