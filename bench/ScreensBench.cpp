// One frame of each screen, as the game runs it: the logic (input, timers, steps) and the
// drawing of that frame off-screen, each on its own. A screen is reached by playing the game
// on the headless back end, as a player would.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "BenchGame.h"
#include "art/FontTable.h"
#include "art/ScreenLook.h"
#include "art/SpriteArt.h"
#include "board/LetterCheck.h"
#include "board/Responder.h"
#include "platform/sdl/Offscreen.h"

namespace {

using namespace velmora;
using bench::Game;

std::string dataDir() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / "velmora-bench" / "screens";
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

void toWheel(Game& g) {
    g.click("BtnJogar");
    g.answer("Ana");
    g.click("Btn1Jogador");
    g.until("jogo");
    g.frames(80);  // past the new round's advert
}

struct Place {
    const char* name;
    // Plays from the menu to the screen; the benchmark's frames follow.
    std::function<void(Game&)> reach;
    // Frames after which the place must be reached again (a spin that would stop).
    int lasts = 1 << 30;
};

const Place kPlaces[] = {
    {"menu", [](Game&) {}},
    {"jogadores", [](Game& g) { g.click("BtnJogar"); }},
    {"jogo_at_rest", toWheel},
    {"jogo_spinning",
     [](Game& g) {
         toWheel(g);
         g.swipe(1000, 200);  // the strongest throw: 352 frames
     },
     340},
    {"responder_full_board",
     [](Game& g) {
         toWheel(g);
         g.swipe(1000, 600);  // from rest, 600: the board of a three-word round
         g.until("responder");
         g.frames(30);
     }},
    {"game_over",
     [](Game& g) {
         toWheel(g);
         g.answer("yes");
         g.click("BtnParar");
         g.until("game_over");
         g.frames(30);
     }},
    {"placar_local",
     [](Game& g) {
         g.click("BtnPlacar");
         g.until("placar_local");
     }},
};

// The game at a place, played there again (the timing paused) once its frames run out.
class Visit {
  public:
    explicit Visit(const Place& place) : place_(place) { reach(); }
    // The game for the next measured frame.
    Game& next(benchmark::State& state) {
        if (left_-- == 0) {
            state.PauseTiming();
            reach();
            state.ResumeTiming();
        }
        return *game_;
    }
    Game& game() { return *game_; }

  private:
    void reach() {
        game_ = std::make_unique<Game>(dataDir());
        place_.reach(*game_);
        left_ = place_.lasts;
    }

    const Place& place_;
    std::unique_ptr<Game> game_;
    int left_ = 0;
};

void logicFrame(benchmark::State& state, const Place& place) {
    Visit visit(place);
    const std::string screen = visit.game().stage().screen();
    for (auto _ : state) visit.next(state).frame();
    if (visit.game().stage().screen() != screen) {
        state.SkipWithError("the screen changed while measured");
    }
}

// The frame drawn as the headless run draws it, which is what a screenshot shows: only what
// changed since the frame before is drawn again, so a still screen costs next to nothing;
// or, to see whether that pays, each frame drawn whole. With the given vector path.
void drawFrame(benchmark::State& state, const Place& place, VectorPath path, bool whole) {
    Visit visit(place);
    Offscreen screen(VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics, path);
    SdlCanvas& canvas = screen.canvas();
    canvas.drawWholeFrames(whole);
    for (auto _ : state) {
        Game& game = visit.next(state);
        // The logic moves the wheel; only the drawing is timed.
        state.PauseTiming();
        game.frame();
        state.ResumeTiming();
        canvas.beginFrame(backgroundOf(game.stage().screen()));
        drawScreen(canvas, game.stage());
        canvas.endFrame();
        screen.present();
    }
}

// The letter check of a key press on a full board: a letter found several times in the
// round's words (each copy revealed and paid), or one found nowhere (a miss).
void BM_ConfereLetra(benchmark::State& state) {
    Game game(dataDir());
    kPlaces[4].reach(game);  // the full board
    if (game.stage().screen() != "responder") return state.SkipWithError("no board");
    const GameState before = game.state();
    // The commonest letter of the round, or one that is in none of its words.
    int counts[26] = {};
    for (const std::string& answer : before.gListaResposta) {
        for (const char c : answer) {
            if (c >= 'A' && c <= 'Z') ++counts[c - 'A'];
        }
    }
    int pick = 0;
    for (int i = 0; i < 26; ++i) {
        const bool better =
            state.range(0) == 0 ? counts[i] > counts[pick] : counts[i] < counts[pick];
        if (better) pick = i;
    }
    const std::string letter(1, static_cast<char>('a' + pick));
    state.SetLabel(letter + (state.range(0) == 0
                                 ? " found " + std::to_string(counts[pick]) + " times"
                                 : " found nowhere"));
    for (auto _ : state) {
        state.PauseTiming();
        game.state() = before;
        game.stage().gotoScreen("responder");
        game.frame();
        const RoundEndTimer roundEnd = findResponder(game.stage())->roundEndTimer();
        state.ResumeTiming();
        confereLetra(game.ctx(), letter, roundEnd);
    }
}
BENCHMARK(BM_ConfereLetra)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

const bool kRegistered = [] {
    for (const Place& p : kPlaces) {
        benchmark::RegisterBenchmark((std::string("BM_LogicFrame/") + p.name).c_str(),
                                     [&p](benchmark::State& s) { logicFrame(s, p); });
    }
    // Once for each vector path this processor has, in parts and whole.
    for (const VectorPath path : vectorPaths()) {
        for (const bool whole : {false, true}) {
            for (const Place& p : kPlaces) {
                const std::string name = std::string("BM_DrawFrame/") + p.name + "/" +
                                         vectorPathName(path) + (whole ? "/whole" : "/parts");
                benchmark::RegisterBenchmark(name.c_str(), [&p, path, whole](benchmark::State& s) {
                    drawFrame(s, p, path, whole);
                })->Unit(benchmark::kMicrosecond);
            }
        }
    }
    return true;
}();

}  // namespace
