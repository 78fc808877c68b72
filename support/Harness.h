#pragma once

// A whole game run in-process on the headless back end, for scenario tests: the same
// runtime, objects and services as `velmora --headless`, driven from test code.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "platform/headless/EventLog.h"
#include "platform/headless/HeadlessServices.h"

namespace velmora::testing {

// A fresh, empty data folder for one test, removed afterwards.
inline std::filesystem::path freshDataDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "x";
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    auto dir = std::filesystem::temp_directory_path() / "velmora-tests" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class Harness {
  public:
    explicit Harness(HeadlessOptions options = {}) : Harness(std::move(options), nullptr) {}
    // The same, with this games service standing in for the headless one: a sign-in that
    // never completes, say.
    Harness(HeadlessOptions options, PlayGames* playGames) : options_(std::move(options)) {
        if (options_.dataDir.empty()) options_.dataDir = freshDataDir().string();
        log_ = std::make_unique<EventLog>(
            out_, [this] { return session_ ? session_->stage.frame() : 0; });
        platform_ = std::make_unique<HeadlessPlatformServices>(*log_, options_);
        services_ = std::make_unique<Services>(platform_->services());
        if (playGames) {
            const Services& s = platform_->services();
            services_ = std::make_unique<Services>(
                Services{s.dialogs, s.audio, s.random, s.settings, s.scores, s.device, *playGames,
                         s.adverts, s.analytics, s.throws, s.keeper});
        }
        session_ = std::make_unique<GameSession>(*services_);
        session_->answerAtOnce = [this](Dialogs& d) { platform_->answerOpen(d); };
        session_->stage.onScreenEntered = [this](const std::string& n) {
            log_->event("screen", {{"name", n}});
        };
        session_->start();
    }

    GameState& state() { return session_->state; }
    Stage& stage() { return session_->stage; }
    Context& ctx() { return session_->ctx; }
    Services& services() { return *services_; }
    const std::string& screen() { return session_->stage.screen(); }
    long long frame() { return session_->stage.frame(); }
    const std::filesystem::path dataDir() const { return options_.dataDir; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) session_->runFrame({});
    }
    void down(double x, double y) { session_->runFrame({true, false, x, y}); }
    void up(double x, double y) { session_->runFrame({false, true, x, y}); }
    void swipe(double x1, double x2) {
        down(x1, 360);
        up(x2, 360);
    }
    // Down and up at the centre of the first object of that name; fails the test if none.
    void click(const std::string& name) {
        Object* o = session_->stage.find(name);
        ASSERT_NE(o, nullptr) << "no " << name << " on " << screen();
        const double x = o->centreX(), y = o->centreY();
        down(x, y);
        up(x, y);
    }
    void answer(const std::string& text) { platform_->dialogs().queue(text); }
    // Runs frames until the screen is shown; false if not within limit frames.
    bool until(const std::string& name, int limit = 10000) {
        for (int i = 0; i < limit && screen() != name; ++i) session_->runFrame({});
        return screen() == name;
    }
    Object* find(const std::string& name) { return session_->stage.find(name); }

    // The JSON lines printed so far, and those printed since the last call of takeNew.
    std::vector<std::string> events() const { return split(out_.str()); }
    std::vector<std::string> takeNew() {
        auto all = events();
        std::vector<std::string> fresh(all.begin() + static_cast<long>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }
    // How many of the lines contain the piece of text.
    static int count(const std::vector<std::string>& lines, const std::string& piece) {
        int n = 0;
        for (const auto& l : lines) n += l.find(piece) != std::string::npos;
        return n;
    }

  private:
    static std::vector<std::string> split(const std::string& s) {
        std::vector<std::string> lines;
        std::istringstream in(s);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

    HeadlessOptions options_;
    std::ostringstream out_;
    std::unique_ptr<EventLog> log_;
    std::unique_ptr<HeadlessPlatformServices> platform_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<GameSession> session_;
    std::size_t seen_ = 0;
};

}  // namespace velmora::testing
