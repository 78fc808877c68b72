// The window keeps the game in progress away from its frame: a disk that holds the write
// never holds a refresh, losing the focus keeps the game as it stands, and a phone sending
// the app to the background waits until the last keep is on the disk.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/ObjectLookup.h"
#include "app/WindowStart.h"
#include "art/FontTable.h"
#include "art/SpriteArt.h"
#include "platform/files/IniFileStore.h"
#include "platform/files/KeptGameFile.h"
#include "platform/files/KeptGameThread.h"
#include "platform/files/ScoreFile.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlTextEntry.h"
#include "support/Harness.h"
#include "wordbank/KeptGame.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

// The real file behind a gate the test may keep shut, as a disk slow to flush.
class GatedKeeper : public GameKeeper {
  public:
    explicit GatedKeeper(GameKeeper& inner) : inner_(inner) {}
    std::optional<std::string> takeKept() override { return inner_.takeKept(); }
    void keep(std::string text) override {
        pass();
        inner_.keep(std::move(text));
    }
    void drop() override {
        pass();
        inner_.drop();
    }
    void dropDamaged(const std::string& why) override { inner_.dropDamaged(why); }
    void finish() override {}
    bool failedSinceAsked() override { return inner_.failedSinceAsked(); }

    void shut(bool shut) {
        std::lock_guard lock(m_);
        shut_ = shut;
        cv_.notify_all();
    }
    bool waitForOneAtTheGate() {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, 10s, [this] { return waiting_ > 0; });
    }

  private:
    void pass() {
        std::unique_lock lock(m_);
        ++waiting_;
        cv_.notify_all();
        cv_.wait(lock, [this] { return !shut_; });
        --waiting_;
    }
    GameKeeper& inner_;
    std::mutex m_;
    std::condition_variable cv_;
    bool shut_ = false;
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

std::string readRaw(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct KeptWindow {
    KeptWindow()
        : sdl({{SDL_HINT_RENDER_DRIVER, "software"}, {SDL_HINT_VIDEODRIVER, "dummy"}}),
          dir(testing::freshDataDir()),
          window("t", VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics),
          files(dir),
          scores(dir),
          file(dir, console),
          gated(file),
          kept(gated),
          entry(window, [](const std::string& t) { return t; }),
          game(window, 7, files, scores, device, entry, &kept) {
        game.session.start();
    }
    bool refresh() {
        now += 1.0 / 60;
        return game.loop.tick(now);
    }
    void refresh(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(refresh());
    }
    void tap(const char* name) {
        Object* o = findByName(game.session.stage, name);
        ASSERT_NE(o, nullptr) << name;
        push(SDL_MOUSEBUTTONDOWN, o->centreX(), o->centreY());
        refresh(1);
        push(SDL_MOUSEBUTTONUP, o->centreX(), o->centreY());
        refresh(2);
    }
    bool until(const std::string& screen) {
        for (int i = 0; i < 3000 && game.session.stage.screen() != screen; ++i) {
            std::this_thread::sleep_for(200us);
            if (!refresh()) return false;
        }
        return game.session.stage.screen() == screen;
    }
    // A one-player game on its first wheel, the proposed name kept.
    void toWheel() {
        refresh(3);
        tap("BtnJogar");
        ASSERT_TRUE(until("jogadores"));
        tap("Btn1Jogador");
        push(SDL_KEYDOWN, 0, 0, SDLK_RETURN);
        refresh(1);
        ASSERT_TRUE(until("jogo"));
    }
    std::filesystem::path keptFile() const { return dir / KeptGameFile::kFileName; }

    SdlLibraries sdl;
    std::filesystem::path dir;
    SdlWindow window;
    IniFileStore files;
    ScoreFile scores;
    std::ostringstream console;
    KeptGameFile file;
    GatedKeeper gated;
    KeptGameThread kept;
    SdlDevice device;
    SdlTextEntry entry;
    WindowGame game;
    double now = 10;
};

TEST(WindowKeptGame, ADiskThatHoldsTheKeepNeverHoldsAFrame) {
    KeptWindow w;
    ASSERT_TRUE(w.sdl.ok() && w.window.ok()) << SDL_GetError();
    w.gated.shut(true);
    ASSERT_NO_FATAL_FAILURE(w.toWheel());
    ASSERT_TRUE(w.gated.waitForOneAtTheGate());
    // The wheel's keep waits at the gate: the game's frames go on all the same.
    const long long frame = w.game.session.stage.frame();
    w.refresh(30);
    EXPECT_EQ(w.game.session.stage.frame(), frame + 30);
    EXPECT_FALSE(w.game.session.held());
    EXPECT_FALSE(std::filesystem::exists(w.keptFile()));
    w.gated.shut(false);
    w.kept.finish();
    EXPECT_EQ(readRaw(w.keptFile()), keptGameText(w.game.session.state));
}

TEST(WindowKeptGame, LosingTheFocusKeepsTheGameAsItStands) {
    KeptWindow w;
    ASSERT_TRUE(w.sdl.ok() && w.window.ok()) << SDL_GetError();
    ASSERT_NO_FATAL_FAILURE(w.toWheel());
    w.kept.finish();
    ASSERT_TRUE(std::filesystem::exists(w.keptFile()));
    // Gone (as if never written): only the focus loss can bring it back.
    std::filesystem::remove(w.keptFile());
    w.refresh(10);
    w.kept.finish();
    ASSERT_FALSE(std::filesystem::exists(w.keptFile()));

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(w.window.window());
    SDL_PushEvent(&e);
    w.refresh(1);
    w.kept.finish();
    const std::string text = readRaw(w.keptFile());
    EXPECT_EQ(text, keptGameText(w.game.session.state));
    EXPECT_TRUE(readKeptGame(text).game) << readKeptGame(text).problem;
    EXPECT_TRUE(w.console.str().empty()) << w.console.str();
}

TEST(WindowKeptGame, GoingToTheBackgroundWaitsForTheLastKeep) {
    KeptWindow w;
    ASSERT_TRUE(w.sdl.ok() && w.window.ok()) << SDL_GetError();
    w.gated.shut(true);
    ASSERT_NO_FATAL_FAILURE(w.toWheel());
    ASSERT_TRUE(w.gated.waitForOneAtTheGate());
    // The phone's thread says the app goes to the background; it must not come back
    // before the disk has the game.
    std::atomic<bool> back{false};
    std::thread phone([&] {
        w.game.loop.setBackground(true);
        back = true;
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(back) << "the app went to the background with the keep still held";
    EXPECT_FALSE(std::filesystem::exists(w.keptFile()));
    w.gated.shut(false);
    phone.join();
    EXPECT_TRUE(std::filesystem::exists(w.keptFile()));
    w.game.loop.setBackground(false);
}

}  // namespace
}  // namespace velmora
