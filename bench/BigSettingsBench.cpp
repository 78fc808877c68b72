// What a settings file just under the 16 MiB the game reads costs: the start-up's reading of
// it (the seeding's check and the names, on the window's main thread before the first
// frame) and a name save into it (on the save's thread, while the frame is held). The file
// is the seeded bank, the names, and a section of some 200,000 lines that another program
// might have left there.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/GameState.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/IniFileStore.h"
#include "wordbank/SettingsFile.h"

namespace {

using namespace velmora;

std::filesystem::path bigFolder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / "velmora-bench" / "big-settings";
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        {
            IniFileStore store(d);
            seedIfNeeded(store);
        }
        std::ofstream out(d / kSettingsFile, std::ios::app | std::ios::binary);
        out << "\n[Lixo]\n";
        std::size_t size = std::filesystem::file_size(d / kSettingsFile);
        for (int i = 0; size + 100 < kMaxDataFileBytes - 4096; ++i) {
            const std::string line =
                "lixo" + std::to_string(i) + " = " + std::string(60, 'x') + "\n";
            out << line;
            size += line.size();
        }
        return d;
    }();
    return dir;
}

// A first open of the store, as each start of the program is.
void BM_StartReadsABigSettingsFile(benchmark::State& state) {
    const auto dir = bigFolder();
    for (auto _ : state) {
        IniFileStore store(dir);
        seedIfNeeded(store);
        GameState game;
        loadNames(store, game);
        benchmark::DoNotOptimize(game.gNome1);
    }
    state.counters["file_MB"] =
        static_cast<double>(std::filesystem::file_size(dir / kSettingsFile)) / 1e6;
}
BENCHMARK(BM_StartReadsABigSettingsFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// A name saved by a game that started on the file, as the players screen saves it: the
// start-up's reading (not timed) has left the file parsed in the store, so the save's part
// is the rest: the file read again under the lock, the new file made, written and flushed.
void BM_NameSaveIntoABigSettingsFile(benchmark::State& state) {
    const auto dir = bigFolder();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        IniFileStore store(dir);
        seedIfNeeded(store);
        GameState game;
        loadNames(store, game);
        state.ResumeTiming();
        if (!writeName1(store, "Ana " + std::to_string(i++ % 2))) state.SkipWithError("not saved");
    }
}
BENCHMARK(BM_NameSaveIntoABigSettingsFile)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
