// The runtime's frame order, its timers and its changes of screen, seen from objects that
// write down every handler call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Stage.h"

namespace velmora {
namespace {

using Log = std::vector<std::string>;

// Each handler appends "name.handler" to a log that the test owns, so a test can compare the whole
// sequence of calls with one expected list. The log is held by reference, so it must outlive the
// stage that keeps the probe: every test here declares its Log before its Stage.
class Probe : public Object {
  public:
    Probe(Log& log, std::string name, double px = 0, double py = 0)
        : Object(std::move(name), px, py), log_(log) {
        // The box goes with the object's position: a probe placed at (100, 100) is hit by a
        // release at (105, 105), and one left at the default position by a release at (5, 5).
        setBox(0, 0, 10, 10);
    }
    void onEntry() override { log_.push_back(name() + ".entry"); }
    void onStep() override { log_.push_back(name() + ".step"); }
    void onTimer(const std::string& t) override { log_.push_back(name() + ".timer." + t); }
    void onRelease() override { log_.push_back(name() + ".release"); }

  private:
    Log& log_;
};

// Only the second flag is set; it makes the frame deliver onRelease to the objects under (x, y).
PointerFrame release(double x, double y) {
    return {false, true, x, y};
}

TEST(Stage, OneFrameRunsReleaseThenTimersThenSteps) {
    Log log;
    Stage stage;
    Probe* a = nullptr;
    stage.addScreen("s", [&](Stage& st) {
        a = &st.add(std::make_unique<Probe>(log, "a"));
        st.add(std::make_unique<Probe>(log, "b"));
    });
    stage.start("s");
    // Set between start and the first frame, so the count of 1 runs out in the frame run below.
    stage.setTimer(*a, "t", 1);
    // start has already logged both entries; clearing leaves only what the frame itself does.
    log.clear();
    stage.runFrame(release(5, 5));
    // Each phase goes through all objects before the next begins: b's release comes before a's
    // timer, although a was added first.
    EXPECT_EQ(log, (Log{"a.release", "b.release", "a.timer.t", "a.step", "b.step"}));
}

TEST(Stage, EntriesRunAfterTheWholeScreenIsBuilt) {
    Log log;
    Stage stage;
    stage.addScreen("s", [&](Stage& st) {
        st.add(std::make_unique<Probe>(log, "a"));
        // Logged after add has returned and before "a.entry", which shows that add calls no entry
        // handler while a screen is being built.
        log.push_back("built a");
        st.add(std::make_unique<Probe>(log, "b"));
    });
    stage.start("s");
    EXPECT_EQ(log, (Log{"built a", "a.entry", "b.entry"}));
}

TEST(Stage, ReleaseReachesOnlyObjectsUnderThePointer) {
    Log log;
    Stage stage;
    stage.addScreen("s", [&](Stage& st) {
        st.add(std::make_unique<Probe>(log, "near", 0, 0));
        st.add(std::make_unique<Probe>(log, "far", 100, 100));
    });
    stage.start("s");
    log.clear();
    stage.runFrame(release(105, 105));
    // The pointer's position filters releases only: "near" gets none but is stepped all the same.
    EXPECT_EQ(log, (Log{"far.release", "near.step", "far.step"}));
}

struct TimerCase {
    const char* what;
    // The first number is the loop index, the count of frames already run when the timer is set.
    // firesAt counts the firing frame too, so 10 set at 0 fires at 10, and 10 set again at 5 fires
    // at 15.
    std::vector<std::pair<int, int>> sets;  // (frame at which it is set, value)
    std::vector<int> firesAt;               // frames at which it fires
};

class StageTimer : public ::testing::TestWithParam<TimerCase> {};

TEST_P(StageTimer, FiresExactlyWhenItsCountRunsOut) {
    const TimerCase& c = GetParam();
    Log log;
    Stage stage;
    Probe* p = nullptr;
    stage.addScreen("s", [&](Stage& st) { p = &st.add(std::make_unique<Probe>(log, "p")); });
    stage.start("s");
    std::vector<int> fired;
    for (int f = 0; f < 40; ++f) {
        // Timers are set before the frame of the same index runs: a value of 1 set at index 0
        // fires in that very runFrame and is recorded as 1.
        for (auto [at, value] : c.sets) {
            if (at == f) stage.setTimer(*p, "t", value);
        }
        log.clear();
        stage.runFrame({});
        for (const auto& line : log) {
            // The probe also logs a step in each frame, so only timer lines are picked out.
            if (line == "p.timer.t") fired.push_back(f + 1);
        }
    }
    EXPECT_EQ(fired, c.firesAt) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StageTimer,
    ::testing::Values(TimerCase{"set to 1 fires in the next frame", {{0, 1}}, {1}},
                      TimerCase{"set to 31 fires 31 frames later, once", {{0, 31}}, {31}},
                      TimerCase{"set again restarts the count", {{0, 10}, {5, 10}}, {15}},
                      TimerCase{"-1 switches it off", {{0, 10}, {5, -1}}, {}},
                      TimerCase{"set again after firing fires again", {{0, 3}, {10, 3}}, {3, 13}}));

// Wherever in the frame a timer is set (an entry built at the end of a frame, a release, a
// step, another timer's handler, its own handler), N means N frames after that frame.
enum class SetIn { Entry, Release, Step, OtherTimer, OwnTimer };

struct SetInCase {
    const char* what;
    SetIn where;
    int frames;
};

class StageTimerSetIn : public ::testing::TestWithParam<SetInCase> {};

TEST_P(StageTimerSetIn, FiresThatManyFramesAfterTheSettingFrame) {
    const SetInCase& c = GetParam();
    // Holds references to the case and to the two lists in the test body. The lists are declared
    // before the stage, so they are still there when the stage goes.
    struct Setter : Object {
        Setter(Stage& st, const SetInCase& sc, std::vector<long long>& setAt,
               std::vector<long long>& firedAt)
            : Object("setter"), stage(st), c(sc), set(setAt), fired(firedAt) {
            setBox(0, 0, 10, 10);
        }
        // Records the number of the frame in which the timer was set, read inside the handler. The
        // expected firing frame is that number plus c.frames.
        void arm() {
            stage.setTimer(*this, "t", c.frames);
            set.push_back(stage.frame());
        }
        void onEntry() override {
            if (c.where == SetIn::Entry) arm();
            // A helper timer: when it fires, "t" is armed from inside the timer phase, while
            // timers are being run.
            if (c.where == SetIn::OtherTimer) stage.setTimer(*this, "kick", 3);
            if (c.where == SetIn::OwnTimer) arm();
        }
        void onRelease() override {
            if (c.where == SetIn::Release) arm();
        }
        void onStep() override {
            // Armed in one step only. Setting a timer again restarts its count, so arming in each
            // step would keep a count of 30 from ever running out.
            if (c.where == SetIn::Step && stage.frame() == 4) arm();
        }
        void onTimer(const std::string& timer) override {
            if (timer == "kick") {
                arm();
                return;
            }
            fired.push_back(stage.frame());
            // The first firing makes the size 1 and arms again; the second makes it 2 and stops.
            // The handler so arms itself exactly once, on top of the arming at entry.
            if (c.where == SetIn::OwnTimer && fired.size() < 2) arm();
        }
        Stage& stage;
        const SetInCase& c;
        std::vector<long long>& set;
        std::vector<long long>& fired;
    };
    // Starting on another screen and leaving it during a step makes the setter's entry run at the
    // end of a running frame, not inside start before any frame.
    struct Leaver : Object {
        explicit Leaver(Stage& st) : Object("leaver"), stage(st) {}
        void onStep() override {
            if (stage.frame() == 2) stage.gotoScreen("b");
        }
        Stage& stage;
    };
    std::vector<long long> setAt, firedAt;
    Stage stage;
    stage.addScreen("a", [&](Stage& st) { st.add(std::make_unique<Leaver>(st)); });
    stage.addScreen("b",
                    [&](Stage& st) { st.add(std::make_unique<Setter>(st, c, setAt, firedAt)); });
    stage.start("a");
    // The release lands in the setter's box once its screen is up. The longest case needs two
    // counts of 30 after the change of screen, so 80 frames are enough for it.
    for (int f = 1; f <= 80; ++f) stage.runFrame(f == 5 ? release(5, 5) : PointerFrame{});
    // Without this, a setter that was never armed would leave both lists empty and equal, and the
    // test would pass.
    ASSERT_FALSE(setAt.empty()) << c.what;
    std::vector<long long> expected;
    for (long long at : setAt) expected.push_back(at + c.frames);
    EXPECT_EQ(firedAt, expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, StageTimerSetIn,
                         ::testing::Values(SetInCase{"entry", SetIn::Entry, 1},
                                           SetInCase{"entry", SetIn::Entry, 30},
                                           SetInCase{"release", SetIn::Release, 1},
                                           SetInCase{"release", SetIn::Release, 30},
                                           SetInCase{"step", SetIn::Step, 1},
                                           SetInCase{"step", SetIn::Step, 30},
                                           SetInCase{"another timer", SetIn::OtherTimer, 1},
                                           SetInCase{"another timer", SetIn::OtherTimer, 30},
                                           SetInCase{"its own handler", SetIn::OwnTimer, 1},
                                           SetInCase{"its own handler", SetIn::OwnTimer, 30}));

TEST(Stage, TimerSetInsideItsOwnHandlerRunsAgain) {
    Log log;
    Stage stage;
    struct Repeater : Probe {
        using Probe::Probe;
        // Filled in by the screen's builder once the object has been added, before any timer can
        // fire.
        Stage* st = nullptr;
        int fired = 0;
        void onTimer(const std::string& t) override {
            ++fired;
            // Sets the timer again after the first and second firing, not after the third.
            if (fired < 3) st->setTimer(*this, t, 2);
        }
    };
    Repeater* r = nullptr;
    stage.addScreen("s", [&](Stage& st) {
        r = &st.add(std::make_unique<Repeater>(log, "r"));
        r->st = &st;
    });
    stage.start("s");
    stage.setTimer(*r, "t", 2);
    // The three firings take 2 + 2 + 2 = 6 frames; the other 14 show that no fourth one follows.
    for (int i = 0; i < 20; ++i) stage.runFrame({});
    EXPECT_EQ(r->fired, 3);
}

TEST(Stage, ChangeOfScreenWaitsForTheEndOfTheFrameAndDropsTimers) {
    Log log;
    Stage stage;
    struct Leaver : Probe {
        using Probe::Probe;
        Stage* st = nullptr;
        void onRelease() override {
            // The change is asked for before the release is logged, so "leaver.release" in the log
            // proves that the handler runs to its end on an object that still exists.
            st->gotoScreen("other");
            Probe::onRelease();
        }
    };
    Leaver* l = nullptr;
    stage.addScreen("first", [&](Stage& st) {
        l = &st.add(std::make_unique<Leaver>(log, "leaver"));
        l->st = &st;
        st.add(std::make_unique<Probe>(log, "stay"));
    });
    stage.addScreen("other", [&](Stage& st) { st.add(std::make_unique<Probe>(log, "new")); });
    stage.start("first");
    // A count of 1 runs out in the same frame as the change of screen, and its handler still runs
    // because the old screen stays until that frame ends.
    stage.setTimer(*l, "t", 1);
    log.clear();
    stage.runFrame(release(5, 5));
    // The asking handler runs on, the rest of the frame runs on the old screen, then the
    // new screen is built and entered; the old timer never fires.
    EXPECT_EQ(log, (Log{"leaver.release", "stay.release", "leaver.timer.t", "leaver.step",
                        "stay.step", "new.entry"}));
    EXPECT_EQ(stage.screen(), "other");
    EXPECT_TRUE(stage.timers().empty());
}

TEST(Stage, EntryThatChangesScreenLetsTheOtherEntriesRun) {
    Log log;
    Stage stage;
    struct Redirect : Probe {
        using Probe::Probe;
        Stage* st = nullptr;
        void onEntry() override {
            Probe::onEntry();
            // Asked for inside start, with "second" not yet entered. The change waits for that
            // entry, then the new screen is built and entered within the same start call, with no
            // frame run.
            st->gotoScreen("b");
        }
    };
    stage.addScreen("a", [&](Stage& st) {
        // add returns a reference to the type it was given, so the member can be set straight
        // away, before the entries run and need it.
        st.add(std::make_unique<Redirect>(log, "r")).st = &st;
        st.add(std::make_unique<Probe>(log, "second"));
    });
    stage.addScreen("b", [&](Stage& st) { st.add(std::make_unique<Probe>(log, "b")); });
    stage.start("a");
    EXPECT_EQ(log, (Log{"r.entry", "second.entry", "b.entry"}));
    EXPECT_EQ(stage.screen(), "b");
}

TEST(Stage, RemovedObjectsLeaveInputDrawingAndSteppingAtOnce) {
    Log log;
    Stage stage;
    struct Remover : Probe {
        using Probe::Probe;
        Stage* st = nullptr;
        void onRelease() override {
            Probe::onRelease();
            // Both victims lie under the pointer and come later in the order, so a removal put off
            // to the end of the phase or frame would show up as "victim.release" in the log.
            st->removeAll("victim");
        }
    };
    stage.addScreen("s", [&](Stage& st) {
        st.add(std::make_unique<Remover>(log, "remover")).st = &st;
        st.add(std::make_unique<Probe>(log, "victim"));
        st.add(std::make_unique<Probe>(log, "victim"));
    });
    stage.start("s");
    log.clear();
    stage.runFrame(release(5, 5));
    EXPECT_EQ(log, (Log{"remover.release", "remover.step"}));
    EXPECT_EQ(stage.find("victim"), nullptr);
    EXPECT_EQ(stage.all("victim").size(), 0u);
}

TEST(Stage, ObjectCreatedDuringAFrameEntersAtOnceAndActsFromTheNextFrame) {
    Log log;
    Stage stage;
    struct Maker : Probe {
        using Probe::Probe;
        Stage* st = nullptr;
        // Probe keeps its own log private, so the maker needs a second pointer to hand to the
        // child.
        Log* lg = nullptr;
        bool made = false;
        void onRelease() override {
            // The second frame releases on the maker again; without the guard another child would
            // enter and break the second list. This handler logs nothing, which is why no
            // "maker.release" is expected.
            if (made) return;
            made = true;
            st->add(std::make_unique<Probe>(*lg, "child"));
        }
    };
    stage.addScreen("s", [&](Stage& st) {
        auto& m = st.add(std::make_unique<Maker>(log, "maker"));
        m.st = &st;
        m.lg = &log;
    });
    stage.start("s");
    log.clear();
    stage.runFrame(release(5, 5));
    // The child also lies under the pointer, yet it gets neither release nor step in the frame
    // that created it; only its entry runs.
    EXPECT_EQ(log, (Log{"child.entry", "maker.step"}));
    log.clear();
    stage.runFrame(release(5, 5));
    EXPECT_EQ(log, (Log{"child.release", "maker.step", "child.step"}));
}

TEST(Stage, FrameCountGrowsByOneAFrame) {
    Stage stage;
    // A screen without objects is enough: the count goes up with the frames, not with what they
    // run.
    stage.addScreen("s", [](Stage&) {});
    stage.start("s");
    EXPECT_EQ(stage.frame(), 0);
    for (int i = 0; i < 5; ++i) stage.runFrame({});
    EXPECT_EQ(stage.frame(), 5);
}

}  // namespace
}  // namespace velmora
