// The round draw runs at every new round, between the player's tap and the first frame
// of the wheel screen; it opens and parses the whole settings file each time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/GameState.h"
#include "platform/SeededRandom.h"
#include "platform/files/IniFileStore.h"
#include "wordbank/RoundDraw.h"
#include "wordbank/SettingsFile.h"

namespace {

using namespace velmora;

std::filesystem::path benchFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / "velmora-bench" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// rounds: 0 draws three words, 5 two, 10 one.
void BM_DrawRound(benchmark::State& state) {
    IniFileStore store(benchFolder("draw"));
    seedIfNeeded(store);
    SeededRandom random(7);
    GameState g;
    g.gRodada = static_cast<int>(state.range(0));
    for (auto _ : state) {
        g.resetRound();
        drawRound(g, random, store);
        benchmark::DoNotOptimize(g.gListaResposta.data());
    }
}
BENCHMARK(BM_DrawRound)->Arg(0)->Arg(5)->Arg(10);

// The first start writes the whole bank; this is most of that start's extra cost.
void BM_SeedBank(benchmark::State& state) {
    const auto dir = benchFolder("seed");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(dir / kSettingsFile);
        IniFileStore store(dir);
        state.ResumeTiming();
        seedIfNeeded(store);
    }
}
BENCHMARK(BM_SeedBank);

// Every later start: the bank is there, only the names are read.
void BM_StartOnSeededFile(benchmark::State& state) {
    IniFileStore store(benchFolder("start"));
    seedIfNeeded(store);
    GameState g;
    for (auto _ : state) {
        seedIfNeeded(store);
        loadNames(store, g);
        benchmark::DoNotOptimize(g.gNome1.data());
    }
}
BENCHMARK(BM_StartOnSeededFile);

}  // namespace
