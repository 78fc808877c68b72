// What keeping the game in progress costs: the text made from the game state (every entry
// of the wheel and the board makes one), read back and checked (once, at the first menu),
// written to the disk whole and flushed (on the window's keeper thread), and what the
// frame itself pays in the window: handing the text to that thread.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/files/KeptGameFile.h"
#include "platform/files/KeptGameThread.h"
#include "wordbank/KeptGame.h"

namespace {

using namespace velmora;

// A two-player game in its first round with letters found: the largest kind of kept game
// (three words, both names, every list in use).
GameState midRound() {
    GameState s;
    s.gJogadores = 2;
    s.gJogadorAtivo = 2;
    s.gPontos1 = 1500;
    s.gPontos2 = 700;
    s.gContaTotalLetrasAcertadas = 6;
    s.gTotalLetras = 23;
    s.gAnguloRoda = 182'750'000;
    s.gSortea = false;
    s.gNome1 = "Zé";
    s.gNome2 = "Bia";
    s.gLista = {"CAMARÕES", "País", "9", "ISLÂNDIA", "CROÁCIA"};
    s.gListaResposta = {"C*M*ROES", "ISL*NDI*", "CRO*CI*"};
    s.gListaRespostaPosicoes = {"1|0", "2|0"};
    s.gListaLetrasDraw = {"A|103|257", "A|243|257", "Â|240|352",
                          "A|523|352", "Á|240|447", "A|453|447"};
    s.gListaLetrasUsadas = {"a"};
    return s;
}

std::filesystem::path folder() {
    static const auto dir = [] {
        auto d = std::filesystem::temp_directory_path() / "velmora-bench" / "kept";
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

void BM_KeptGameText(benchmark::State& state) {
    const GameState s = midRound();
    for (auto _ : state) benchmark::DoNotOptimize(keptGameText(s));
    state.counters["bytes"] = static_cast<double>(keptGameText(s).size());
}
BENCHMARK(BM_KeptGameText);

void BM_ReadKeptGame(benchmark::State& state) {
    const std::string text = keptGameText(midRound());
    for (auto _ : state) {
        const KeptGameRead read = readKeptGame(text);
        if (!read.game) return state.SkipWithError(read.problem.c_str());
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadKeptGame);

// The disk's part: the lock, the temporary file, its flush, the rename and the folder's flush.
void BM_KeptGameFileKeep(benchmark::State& state) {
    std::ostringstream console;
    KeptGameFile file(folder(), console);
    GameState s = midRound();
    for (auto _ : state) {
        ++s.gPontos1;
        file.keep(keptGameText(s));
    }
    if (file.failedSinceAsked()) state.SkipWithError("a keep failed");
}
BENCHMARK(BM_KeptGameFileKeep)->Unit(benchmark::kMillisecond);

// The frame's part in the window: the text made and handed to the keeper's thread.
void BM_KeptGameHandOver(benchmark::State& state) {
    std::ostringstream console;
    KeptGameFile file(folder(), console);
    KeptGameThread thread(file);
    GameState s = midRound();
    for (auto _ : state) {
        ++s.gPontos1;
        keepInProgress(s, thread);
    }
    // Past the timed loop: the thread's writes are the disk's part, timed above.
    thread.finish();
}
BENCHMARK(BM_KeptGameHandOver)->Unit(benchmark::kMicrosecond);

}  // namespace
