#pragma once

// The game on the headless back end, played as a player would, for the benchmarks.

#include <memory>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "platform/headless/EventLog.h"
#include "platform/headless/HeadlessServices.h"

namespace velmora::bench {

class Game {
  public:
    // With answersAtOnce, dialogs take the queued answers and slow work runs where it is
    // asked, as in headless play; without, they hold the frame as in the window, until the
    // caller answers or finishes the work through session().
    explicit Game(const std::string& dataDir, bool answersAtOnce = true)
        : Game(in(dataDir), answersAtOnce) {}
    // The same with the run's own options: a seed, the throws of a window.
    explicit Game(HeadlessOptions options, bool answersAtOnce = true)
        : options_(std::move(options)) {
        platform_ = std::make_unique<HeadlessPlatformServices>(log_, options_);
        session_ = std::make_unique<GameSession>(platform_->services());
        if (answersAtOnce) {
            session_->answerAtOnce = [this](Dialogs& d) { platform_->answerOpen(d); };
        }
        session_->start();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Stage& stage() { return session_->stage; }
    void frame(PointerFrame p = {}) {
        session_->runFrame(p);
        // The event log is not what is measured; keep it from growing without end.
        if (out_.tellp() > 1 << 16) out_.str("");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void click(const std::string& name) {
        Object* o = stage().find(name);
        if (!o) return;
        frame({true, false, o->centreX(), o->centreY()});
        frame({false, true, o->centreX(), o->centreY()});
    }
    void swipe(double x1, double x2) {
        frame({true, false, x1, 360});
        frame({false, true, x2, 360});
    }
    bool until(const std::string& screen, int limit = 2000) {
        for (int i = 0; i < limit && stage().screen() != screen; ++i) frame();
        return stage().screen() == screen;
    }
    void answer(const std::string& text) { platform_->dialogs().queue(text); }
    Context& ctx() { return session_->ctx; }
    GameState& state() { return session_->state; }
    GameSession& session() { return *session_; }

  private:
    static HeadlessOptions in(const std::string& dataDir) {
        HeadlessOptions o;
        o.dataDir = dataDir;
        return o;
    }

    std::ostringstream out_;
    EventLog log_{out_, [this] { return session_ ? session_->stage.frame() : 0; }};
    HeadlessOptions options_;
    std::unique_ptr<HeadlessPlatformServices> platform_;
    std::unique_ptr<GameSession> session_;
};

}  // namespace velmora::bench
