// A dialog is a state of the frame: the handler that asks hands over the rest of its work,
// and the frame stands still until the answer comes, then goes on in the order it would
// have had if the call had waited.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "runtime/Stage.h"

namespace velmora {
namespace {

using Log = std::vector<std::string>;

// Writes down every handler call; asks where it is told to.
class Asker : public Object {
  public:
    Asker(Log& log, Dialogs& dialogs, Stage& stage, std::string name)
        : Object(std::move(name)), log_(log), dialogs_(dialogs), stage_(stage) {
        setBox(0, 0, 10, 10);
    }
    std::string asksOn;  // "entry", "release", "timer" or "step"

    void onEntry() override { act("entry"); }
    void onStep() override { act("step"); }
    void onTimer(const std::string&) override { act("timer"); }
    void onRelease() override { act("release"); }

  private:
    void act(const std::string& what) {
        log_.push_back(name() + "." + what);
        if (asksOn != what) return;
        asksOn.clear();
        dialogs_.question(name() + "?", [this](bool yes) {
            log_.push_back(name() + (yes ? ".yes" : ".no"));
            // Set from the rest of the handler: it counts from the next frame, as a timer
            // set by the handler itself would.
            stage_.setTimer(*this, "after", 1);
        });
    }
    Log& log_;
    Dialogs& dialogs_;
    Stage& stage_;
};

struct Fixture {
    Log log;
    Dialogs dialogs;
    Stage stage;
    Asker* a = nullptr;
    Asker* b = nullptr;

    explicit Fixture(const std::string& aAsksOn = "") {
        stage.holdRequested = [this] { return dialogs.open() != nullptr; };
        stage.addScreen("s", [this, aAsksOn](Stage& st) {
            a = &st.add(std::make_unique<Asker>(log, dialogs, st, "a"));
            a->asksOn = aAsksOn;
            b = &st.add(std::make_unique<Asker>(log, dialogs, st, "b"));
        });
        stage.start("s");
    }
    void answer(bool yes) {
        dialogs.answer({yes, {}});
        stage.resume();
    }
};

TEST(DialogFrame, ReleaseThatAsksHoldsTheRestOfTheFrameUntilAnswered) {
    Fixture f;
    f.a->asksOn = "release";
    f.log.clear();
    f.stage.runFrame({false, true, 5, 5});
    EXPECT_EQ(f.log, (Log{"a.release"}));
    ASSERT_TRUE(f.stage.suspended());
    ASSERT_NE(f.dialogs.open(), nullptr);
    EXPECT_EQ(f.dialogs.open()->text, "a?");

    // Another frame asked for meanwhile is refused: nothing steps, no timer counts.
    const long long frame = f.stage.frame();
    f.stage.runFrame({});
    EXPECT_EQ(f.stage.frame(), frame);
    EXPECT_EQ(f.log, (Log{"a.release"}));

    f.answer(true);
    EXPECT_FALSE(f.stage.suspended());
    EXPECT_EQ(f.log, (Log{"a.release", "a.yes", "b.release", "a.step", "b.step"}));
    // The timer set by the rest of a release fires one frame later, not in this one.
    f.log.clear();
    f.stage.runFrame({});
    EXPECT_EQ(f.log, (Log{"a.timer", "a.step", "b.step"}));
}

TEST(DialogFrame, EachPhaseGoesOnAfterItsAskingHandler) {
    struct Case {
        const char* asksOn;
        Log afterAnswer;
    };
    const Case cases[] = {
        {"step", {"a.no", "b.step"}},
        {"timer", {"a.no", "a.step", "b.step"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asksOn);
        Fixture f;
        f.a->asksOn = c.asksOn;
        f.stage.setTimer(*f.a, "t", 1);
        f.stage.runFrame({});
        ASSERT_TRUE(f.stage.suspended());
        f.log.clear();
        f.answer(false);
        EXPECT_EQ(f.log, c.afterAnswer);
    }
}

TEST(DialogFrame, EntryThatAsksHoldsTheOtherEntries) {
    Fixture f("entry");
    EXPECT_EQ(f.log, (Log{"a.entry"}));
    ASSERT_TRUE(f.stage.suspended());
    f.answer(true);
    EXPECT_EQ(f.log, (Log{"a.entry", "a.yes", "b.entry"}));
    EXPECT_FALSE(f.stage.suspended());
}

TEST(DialogFrame, TheRestOfAHandlerMayAskAgainAndTheFrameWaitsForBoth) {
    Dialogs dialogs;
    Stage stage;
    Log log;
    stage.holdRequested = [&] { return dialogs.open() != nullptr; };
    class Twice : public Object {
      public:
        Twice(Dialogs& d, Log& l) : Object("t"), d_(d), l_(l) { setBox(0, 0, 10, 10); }
        void onRelease() override {
            d_.prompt("first", "x", [this](const std::string& one) {
                l_.push_back("1:" + one);
                d_.prompt("second", "y",
                          [this](const std::string& two) { l_.push_back("2:" + two); });
            });
        }
        void onStep() override { l_.push_back("step"); }

      private:
        Dialogs& d_;
        Log& l_;
    };
    stage.addScreen("s", [&](Stage& st) { st.add(std::make_unique<Twice>(dialogs, log)); });
    stage.start("s");
    stage.runFrame({false, true, 1, 1});
    dialogs.answer({true, "Ana"});
    stage.resume();
    ASSERT_TRUE(stage.suspended());
    ASSERT_NE(dialogs.open(), nullptr);
    EXPECT_EQ(dialogs.open()->text, "second");
    // A prompt left without confirming answers the empty text.
    dialogs.answer({false, "typed but cancelled"});
    stage.resume();
    EXPECT_FALSE(stage.suspended());
    EXPECT_EQ(log, (Log{"1:Ana", "2:", "step"}));
}

TEST(DialogFrame, ChangeOfScreenAskedByTheRestWaitsForTheEndOfTheFrame) {
    Dialogs dialogs;
    Stage stage;
    Log log;
    stage.holdRequested = [&] { return dialogs.open() != nullptr; };
    class Leaver : public Object {
      public:
        Leaver(Dialogs& d, Stage& s, Log& l) : Object("l"), d_(d), s_(s), l_(l) {
            setBox(0, 0, 10, 10);
        }
        void onRelease() override {
            d_.message("bye", [this] { s_.gotoScreen("next"); });
        }
        void onStep() override { l_.push_back("old step"); }

      private:
        Dialogs& d_;
        Stage& s_;
        Log& l_;
    };
    stage.addScreen("s", [&](Stage& st) { st.add(std::make_unique<Leaver>(dialogs, st, log)); });
    stage.addScreen("next", [&](Stage&) { log.push_back("next built"); });
    stage.start("s");
    stage.runFrame({false, true, 1, 1});
    EXPECT_EQ(stage.screen(), "s");
    dialogs.answer({true, {}});
    stage.resume();
    EXPECT_EQ(stage.screen(), "next");
    EXPECT_EQ(log, (Log{"old step", "next built"}));
}

}  // namespace
}  // namespace velmora
