// What saving costs the frame: confirming a name on the players screen, and SALVAR on the
// game over screen, with the files a game normally has (the seeded settings file and a
// score table). As in the window, the dialog holds the frame and the disk's part runs on a
// thread of its own; the frame's thread answers the prompt (or runs the frame with the tap)
// and runs the rest once the disk has it. Those two are what is timed (before_disk_us: the
// first of them); the disk's part is the counter disk_ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "BenchGame.h"

namespace {

using namespace velmora;
using bench::Game;
using Clock = std::chrono::steady_clock;

std::string dataDir() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / "velmora-bench" / "saves";
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        // The first start seeds the settings file; every save below finds it there.
        Game seeding(d.string());
        return d.string();
    }();
    return dir;
}

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the held frame's slow work on a thread of its own, as the window does; its seconds.
double diskPart(Game& game) {
    auto work = game.ctx().services.dialogs.takeWork();
    const auto start = Clock::now();
    std::thread worker([&work] {
        if (work) work();
    });
    worker.join();
    return since(start);
}

struct Timed {
    double frame = 0, disk = 0;
    double before = 0;  // of frame, the part before the disk
};

// One save: main-thread seconds of the part before the disk (the answer, or the frame with
// the tap) and of the rest after it.
void runSaves(benchmark::State& state, const std::function<Timed(int)>& save) {
    double disk = 0, before = 0;
    int i = 0;
    for (auto _ : state) {
        const Timed t = save(i++);
        if (t.frame < 0) return state.SkipWithError("the save did not hold the frame");
        state.SetIterationTime(t.frame);
        disk += t.disk;
        before += t.before;
    }
    const double n = std::max(1, i);
    state.counters["disk_ms"] = benchmark::Counter(1000 * disk / n);
    state.counters["before_disk_us"] = benchmark::Counter(1e6 * before / n);
}

// A game just started that has asked the first player's name.
void toNamePrompt(Game& game) {
    game.frames(2);
    game.click("BtnJogar");
    game.until("jogadores");
    game.click("Btn1Jogador");
}

// Times a save: the main thread's part before the disk (what beforeDisk does), the disk's
// part on a thread of its own, and the main thread's rest once the disk has it.
template <class BeforeDisk>
Timed timeSave(Game& game, BeforeDisk beforeDisk) {
    Timed t;
    auto start = Clock::now();
    beforeDisk();
    t.frame = t.before = since(start);
    if (!game.ctx().services.dialogs.working()) return Timed{-1, 0};
    t.disk = diskPart(game);
    start = Clock::now();
    game.session().finishWork();
    t.frame += since(start);
    return t;
}

void BM_ConfirmName(benchmark::State& state) {
    runSaves(state, [](int i) {
        Game game(dataDir(), false);
        toNamePrompt(game);
        if (!game.session().dialog()) return Timed{-1, 0};
        return timeSave(game, [&] {
            game.session().answer(DialogAnswer{true, "Ana " + std::to_string(i % 100)});
        });
    });
}
BENCHMARK(BM_ConfirmName)->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);

void BM_SaveScore(benchmark::State& state) {
    runSaves(state, [](int i) {
        Game game(dataDir(), false);
        toNamePrompt(game);
        game.session().answer(DialogAnswer{true, "Ana"});
        if (auto work = game.ctx().services.dialogs.takeWork()) work();
        game.session().finishWork();
        game.until("jogo");
        game.frames(80);
        // A better score each time, so every save enters the table and writes it.
        game.state().gPontos1 = 1000 + 10 * i;
        game.click("BtnParar");
        if (game.session().dialog()) game.session().answer(DialogAnswer{true, ""});
        game.until("game_over");
        game.frames(30);  // SALVAR slides in
        Object* salvar = game.stage().find("BtnSalvar");
        if (!salvar) return Timed{-1, 0};
        game.frame({true, false, salvar->centreX(), salvar->centreY()});
        return timeSave(game, [&] {
            game.frame({false, true, salvar->centreX(), salvar->centreY()});
        });
    });
}
BENCHMARK(BM_SaveScore)->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);

}  // namespace
