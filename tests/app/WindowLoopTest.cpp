// The window's loop while a save waits for the disk: it goes on refreshing and drawing, the
// game's frame stands still, and the game goes on once the disk has the name.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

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
#include "wheel/WheelSpin.h"
#include "wordbank/SettingsFile.h"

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

// A window has no games service: its menu offers no sign-in, and its wheel is thrown by a
// hand that varies from throw to throw and from one start to the next.
TEST(WindowLoop, NoSignInOnTheMenuAndEveryThrowItsOwn) {
    SdlLibraries sdl({{SDL_HINT_RENDER_DRIVER, "software"}, {SDL_HINT_VIDEODRIVER, "dummy"}});
    ASSERT_TRUE(sdl.ok()) << SDL_GetError();
    const auto dir = testing::freshDataDir();
    SdlWindow window("t", VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics);
    ASSERT_TRUE(window.ok()) << SDL_GetError();
    IniFileStore files(dir);
    ScoreFile scores(dir);
    SdlDevice device;
    SdlTextEntry entry(window, [](const std::string& t) { return t; });
    auto factors = [&](std::uint64_t seed) {
        WindowGame game(window, seed, files, scores, device, entry);
        game.session.start();
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(game.loop.tick(10 + i / 60.0));
        EXPECT_EQ(game.session.stage.screen(), "menu");
        EXPECT_EQ(findByName(game.session.stage, "BtnGoogleServices"), nullptr);
        std::vector<int> out;
        for (int i = 0; i < 5; ++i) out.push_back(drawThrowFactor(game.services.throws));
        return out;
    };
    const auto first = factors(7);
    EXPECT_NE(first, std::vector<int>(5, kWholeThrow));
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(first, factors(8)) << "another start, another hand";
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

// The score table of the folder, whose adds wait at a gate the test may keep shut.
class GatedScores : public ScoreTable {
  public:
    explicit GatedScores(ScoreTable& inner, bool shut) : inner_(inner), shut_(shut) {}
    ScoreAddResult add(const std::string& name, long long score) override {
        std::unique_lock lock(m_);
        ++started_;
        cv_.notify_all();
        cv_.wait(lock, [this] { return !shut_; });
        lock.unlock();
        const ScoreAddResult result = inner_.add(name, score);
        lock.lock();
        ++done_;
        cv_.notify_all();
        return result;
    }
    ScoreSlot slot(int i) override { return inner_.slot(i); }
    void reread() override { inner_.reread(); }
    void open() {
        std::lock_guard lock(m_);
        shut_ = false;
        cv_.notify_all();
    }
    // Waits, at most a few seconds, until as many adds as asked are past the gate / done.
    bool waitStarted(int n) {
        return waitFor([&] { return started_ >= n; });
    }
    bool waitDone(int n) {
        return waitFor([&] { return done_ >= n; });
    }
    int started() {
        std::lock_guard lock(m_);
        return started_;
    }

  private:
    template <class Pred>
    bool waitFor(Pred pred) {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, std::chrono::seconds(10), pred);
    }
    ScoreTable& inner_;
    std::mutex m_;
    std::condition_variable cv_;
    bool shut_;
    int started_ = 0, done_ = 0;
};

// A game in a window on a scratch folder, played by events as a player would.
struct WindowedGame {
    explicit WindowedGame(bool diskShut)
        : sdl({{SDL_HINT_RENDER_DRIVER, "software"}, {SDL_HINT_VIDEODRIVER, "dummy"}}),
          dir(testing::freshDataDir()),
          window("t", VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics),
          files(dir),
          table(dir),
          scores(table, diskShut),
          entry(window, [](const std::string& t) { return t; }),
          game(window, 7, files, scores, device, entry) {
        game.session.start();
    }
    // One refresh; false once the program is to end.
    bool refresh() {
        now += 1.0 / 60;
        return game.loop.tick(now);
    }
    void refresh(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(refresh());
    }
    void press(const char* name) {
        Object* o = findByName(game.session.stage, name);
        ASSERT_NE(o, nullptr) << name;
        push(SDL_MOUSEBUTTONDOWN, o->centreX(), o->centreY());
        refresh(1);
        push(SDL_MOUSEBUTTONUP, o->centreX(), o->centreY());
    }
    void tap(const char* name) {
        press(name);
        refresh(2);
    }
    void enter() {
        push(SDL_KEYDOWN, 0, 0, SDLK_RETURN);
        refresh(1);
    }
    bool until(const std::string& screen) {
        for (int i = 0; i < 3000 && game.session.stage.screen() != screen; ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (!refresh()) return false;
        }
        return game.session.stage.screen() == screen;
    }
    // From the menu to the game-over screen of a one-player game stopped with 500 points.
    void toGameOver() {
        refresh(3);
        tap("BtnJogar");
        ASSERT_TRUE(until("jogadores"));
        tap("Btn1Jogador");
        enter();
        ASSERT_TRUE(until("jogo"));
        tap("BtnParar");
        enter();
        ASSERT_TRUE(until("game_over"));
        game.session.state.gPontos1 = 500;
        refresh(40);  // the save button has slid to its place
    }
    long long savedScore() { return ScoreFile(dir).slot(1).score; }

    SdlLibraries sdl;
    std::filesystem::path dir;
    SdlWindow window;
    IniFileStore files;
    ScoreFile table;
    GatedScores scores;
    SdlDevice device;
    SdlTextEntry entry;
    WindowGame game;
    double now = 10;
};

// The window is closed in the refresh right after the one whose step took SALVAR's
// release: the score is on the disk when the program ends, whether the quit is read while
// the disk still holds the save or after the save has run but before its rest.
TEST(WindowLoop, QuitRightAfterSalvarStillSavesTheScore) {
    const struct {
        const char* label;
        bool diskShut;
    } orders[] = {
        {"the quit read while the disk holds the save", true},
        {"the quit read once the save has run, before its rest", false},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.label);
        WindowedGame w(order.diskShut);
        ASSERT_TRUE(w.sdl.ok()) << SDL_GetError();
        ASSERT_TRUE(w.window.ok()) << SDL_GetError();
        ASSERT_NO_FATAL_FAILURE(w.toGameOver());
        w.press("BtnSalvar");
        ASSERT_TRUE(w.refresh());  // the step that takes the release asks for the save
        std::thread opener;
        if (order.diskShut) {
            // The save is under way and waits; the disk lets it go once the quit is read.
            ASSERT_TRUE(w.scores.waitStarted(1));
            opener = std::thread([&w] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                w.scores.open();
            });
        } else {
            ASSERT_TRUE(w.scores.waitDone(1));
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_FALSE(w.refresh());
        if (opener.joinable()) opener.join();
        EXPECT_EQ(w.scores.started(), 1);
        EXPECT_EQ(w.savedScore(), 500);
    }
}

// Work asked for in a step that the loop has not started when the quit comes: it runs, and
// only then its rest; an earlier save's end never stands in for it.
TEST(WindowLoop, QuitBeforeAskedWorkStartsRunsItThenItsRest) {
    WindowedGame w(false);
    ASSERT_TRUE(w.sdl.ok()) << SDL_GetError();
    ASSERT_TRUE(w.window.ok()) << SDL_GetError();
    ASSERT_NO_FATAL_FAILURE(w.toGameOver());  // the name was saved on the way
    std::vector<std::string> happened;
    w.game.session.ctx.services.dialogs.wait([&] { happened.push_back("work"); },
                                             [&] { happened.push_back("rest"); });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(w.refresh());
    EXPECT_EQ(happened, (std::vector<std::string>{"work", "rest"}));
}

// A store whose opens wait at a gate until the test opens it, as a disk busy with a settings
// file of megabytes would hold the start-up's reading.
class GatedStore : public SettingsStore {
  public:
    explicit GatedStore(SettingsStore& inner) : inner_(inner) {}
    std::unique_ptr<IniSession> open(const std::string& name) override {
        std::unique_lock lock(m_);
        ++waiting_;
        cv_.wait(lock, [this] { return open_; });
        --waiting_;
        lock.unlock();
        return inner_.open(name);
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
    SettingsStore& inner_;
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
    int waiting_ = 0;
};

// The desktop's start: the window refreshes and draws while the start-up reads the files,
// and the menu, with the names of the file, comes once they are read; a quit meanwhile waits
// for the reading and ends the program.
TEST(WindowLoop, StartOffTheFrameDrawsWhileTheFilesAreRead) {
    for (const bool quitWhileReading : {false, true}) {
        SCOPED_TRACE(quitWhileReading ? "quit while reading" : "read to the menu");
        SdlLibraries sdl({{SDL_HINT_RENDER_DRIVER, "software"}, {SDL_HINT_VIDEODRIVER, "dummy"}});
        ASSERT_TRUE(sdl.ok()) << SDL_GetError();
        const auto dir = testing::freshDataDir();
        {
            IniFileStore seeding(dir);
            seedIfNeeded(seeding);
            ASSERT_TRUE(writeNames(seeding, "Ana", "Bia"));
        }
        SdlWindow window("t", VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics);
        ASSERT_TRUE(window.ok()) << SDL_GetError();
        IniFileStore files(dir);
        GatedStore disk(files);
        ScoreFile scores(dir);
        SdlDevice device;
        SdlTextEntry entry(window, [](const std::string& t) { return t; });
        WindowGame game(window, 7, disk, scores, device, entry);
        game.session.startOffTheFrame = true;
        // Should the start read on the frame, the gate opens after a while all the same, so
        // that the test fails rather than waits for ever.
        std::thread safety([&disk] {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            disk.letGo();
        });
        struct Joined {
            std::thread& t;
            ~Joined() { t.join(); }
        } joined{safety};
        game.session.start();
        double now = 10;
        const auto tick = [&] {
            now += 1.0 / 60;
            return game.loop.tick(now);
        };
        for (int i = 0; i < 5000 && disk.waiting() == 0; ++i) {
            ASSERT_TRUE(tick());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(disk.waiting(), 1) << "the reading is under way and held";
        const long long refreshes = game.loop.refreshes();
        for (int i = 0; i < 30; ++i) ASSERT_TRUE(tick());
        EXPECT_EQ(game.loop.refreshes(), refreshes + 30);
        EXPECT_EQ(game.session.stage.screen(), "inicio");
        std::thread opener([&disk] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            disk.letGo();
        });
        if (quitWhileReading) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            EXPECT_FALSE(tick());
            opener.join();
            continue;
        }
        for (int i = 0; i < 2000 && game.session.stage.screen() != "menu"; ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            ASSERT_TRUE(tick());
        }
        opener.join();
        EXPECT_EQ(game.session.stage.screen(), "menu");
        EXPECT_EQ(game.session.state.gNome1, "Ana");
        EXPECT_EQ(game.session.state.gNome2, "Bia");
    }
}

}  // namespace
}  // namespace velmora
