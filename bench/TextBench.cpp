// The text helpers run on every bank entry of a round draw, on every cell of the board and
// on every key press; these are their costs on texts of the sizes the game meets.
#include <benchmark/benchmark.h>

#include <string>

#include "core/GameState.h"
#include "core/Text.h"

namespace {

using namespace velmora;

// A word entry as the bank keeps it, with accented capitals and a two-word category.
const std::string kEntry = "CORAÇÃO|Partes do corpo|3";
// The longest words the bank allows are fifteen characters.
const std::string kLongWord = "PARALELEPÍPEDOS";
// A board's draw entry: letter, x and y.
const std::string kDrawEntry = "Ã|412|236";
// What a player may paste into the name prompt: accents, a line break, a bidi control.
const std::string kTypedName = "  José da Conceição\n\xE2\x80\xAEteste\x01 ";

void BM_SplitEntry(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Split(kEntry, "|", false));
}
BENCHMARK(BM_SplitEntry);

void BM_SplitDrawEntry(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Split(kDrawEntry, "|", false));
}
BENCHMARK(BM_SplitDrawEntry);

void BM_SplitAppend(benchmark::State& state) {
    GameState g;
    for (auto _ : state) {
        g.gLista.clear();
        Split(kEntry, "|", false, g);
        benchmark::DoNotOptimize(g.gLista.data());
    }
}
BENCHMARK(BM_SplitAppend);

void BM_RetiraAcentos(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(retiraAcentos(kLongWord));
}
BENCHMARK(BM_RetiraAcentos);

void BM_Length(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(text::length(kLongWord));
}
BENCHMARK(BM_Length);

void BM_Characters(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(text::characters(kLongWord));
}
BENCHMARK(BM_Characters);

void BM_Upper(benchmark::State& state) {
    const std::string small = "paralelepípedos";
    for (auto _ : state) benchmark::DoNotOptimize(text::upper(small));
}
BENCHMARK(BM_Upper);

void BM_SanitizeTypedName(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(text::sanitize(kTypedName));
}
BENCHMARK(BM_SanitizeTypedName);

}  // namespace
