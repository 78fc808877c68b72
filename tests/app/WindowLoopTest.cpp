// The window's loop while a save waits for the disk: it goes on refreshing and drawing, the
// game's frame stands still, and the game goes on once the disk has the name.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/GameSession.h"
#include "app/ObjectLookup.h"
#include "app/WindowLoop.h"
#include "app/WindowStart.h"
#include "art/FontTable.h"
#include "art/SpriteArt.h"
#include "platform/files/IniFileStore.h"
#include "platform/files/ScoreFile.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlTextEntry.h"
#include "support/Harness.h"

namespace velmora {
namespace {

// A disk that holds every write until the test lets it go.
class SlowDisk : public SettingsStore {
  public:
    explicit SlowDisk(SettingsStore& inner) : inner_(inner) {}
    std::unique_ptr<IniSession> open(const std::string& name) override {
        return std::make_unique<Session>(*this, inner_.open(name));
    }
    void letGo() {
        std::lock_guard lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    int waiting() {
        std::lock_guard lock(m_);
        return waiting_;
    }

  private:
    class Session : public IniSession {
      public:
        Session(SlowDisk& disk, std::unique_ptr<IniSession> inner)
            : disk_(disk), inner_(std::move(inner)) {}
        bool hasSection(const std::string& s) const override { return inner_->hasSection(s); }
        std::string read(const std::string& s, const std::string& k,
                         const std::string& d) const override {
            return inner_->read(s, k, d);
        }
        void write(const std::string& s, const std::string& k, const std::string& v) override {
            wrote_ = true;
            inner_->write(s, k, v);
        }
        bool close() override {
            if (wrote_) disk_.hold();
            return inner_->close();
        }
        void canBeMadeAgain() override { inner_->canBeMadeAgain(); }
        bool startFrom(const std::string& text) override { return inner_->startFrom(text); }

      private:
        SlowDisk& disk_;
        std::unique_ptr<IniSession> inner_;
        bool wrote_ = false;
    };
    void hold() {
        std::unique_lock lock(m_);
        ++waiting_;
        cv_.wait(lock, [this] { return open_; });
        --waiting_;
    }

    SettingsStore& inner_;
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
    int waiting_ = 0;
};

void push(Uint32 type, double x, double y, SDL_Keycode key = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_KEYDOWN) {
        e.key.keysym.sym = key;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(x);
        e.button.y = static_cast<int>(y);
    }
    SDL_PushEvent(&e);
}

TEST(WindowLoop, RefreshesOnWhileTheDiskTakesAName) {
    // SDL's own renderer, so no GL driver is loaded for a window nobody sees.
    SdlLibraries sdl({{SDL_HINT_RENDER_DRIVER, "software"}, {SDL_HINT_VIDEODRIVER, "dummy"}});
    ASSERT_TRUE(sdl.ok()) << SDL_GetError();
    const auto dir = testing::freshDataDir();
    SdlWindow window("t", VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics);
    ASSERT_TRUE(window.ok()) << SDL_GetError();
    IniFileStore files(dir);
    SlowDisk disk(files);
    ScoreFile scores(dir);
    SdlDevice device;
    SdlTextEntry entry(window, [](const std::string& t) { return t; });
    WindowGame game(window, 7, disk, scores, device, entry);
    GameSession& session = game.session;
    WindowLoop& loop = game.loop;
    session.start();
    double now = 10;
    const auto refresh = [&](int n) {
        for (int i = 0; i < n; ++i) {
            now += 1.0 / 60;
            ASSERT_TRUE(loop.tick(now));
        }
    };
    const auto tap = [&](const char* name) {
        Object* o = findByName(session.stage, name);
        ASSERT_NE(o, nullptr) << name;
        push(SDL_MOUSEBUTTONDOWN, o->centreX(), o->centreY());
        refresh(1);
        push(SDL_MOUSEBUTTONUP, o->centreX(), o->centreY());
        refresh(2);
    };
    refresh(3);
    tap("BtnJogar");
    refresh(3);
    ASSERT_EQ(session.stage.screen(), "jogadores");
    tap("Btn1Jogador");
    ASSERT_NE(session.dialog(), nullptr);
    // Enter keeps the proposed name, which the game then saves.
    push(SDL_KEYDOWN, 0, 0, SDLK_RETURN);
    refresh(1);
    for (int i = 0; i < 500 && disk.waiting() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(disk.waiting(), 1);

    const long long frame = session.stage.frame();
    const long long refreshes = loop.refreshes();
    refresh(30);
    EXPECT_EQ(loop.refreshes(), refreshes + 30);
    EXPECT_EQ(session.stage.frame(), frame);
    EXPECT_TRUE(session.held());
    EXPECT_EQ(session.stage.screen(), "jogadores");

    disk.letGo();
    for (int i = 0; i < 500 && session.stage.screen() != "jogo"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        refresh(1);
    }
    EXPECT_EQ(session.stage.screen(), "jogo");
    EXPECT_FALSE(session.held());
}

}  // namespace
}  // namespace velmora
