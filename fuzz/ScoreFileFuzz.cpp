// Any bytes as the local score table's file, then one save of a (name, score) pair.
//
// What must hold: every slot reads as empty or as a positive score, and slots outside 1 to
// 10 are empty; a pair that does not enter leaves the file byte for byte; a pair that
// enters leaves a table ranked best first without holes that keeps every score that still
// ranks, with every name reading back as it was saved.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/NameText.h"
#include "platform/files/IniFileStore.h"
#include "platform/files/ScoreFile.h"

using namespace velmora;
using velmora::fuzz::require;
using velmora::fuzz::shown;

namespace {

std::vector<ScoreSlot> slotsOf(ScoreTable& table) {
    std::vector<ScoreSlot> slots;
    for (int i = 1; i <= ScoreFile::kSlots; ++i) slots.push_back(table.slot(i));
    return slots;
}

// The saved table that a save of (name, score) should leave: the scores that were there,
// best first, the new one after those equal to it, ten at most.
std::vector<ScoreSlot> expectedAfterAdd(const std::vector<ScoreSlot>& before,
                                        const std::string& name, long long score, bool& enters) {
    std::vector<ScoreSlot> ranked;
    for (const auto& s : before) {
        if (s.score > 0) ranked.push_back({keptNome(s.name), s.score});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const ScoreSlot& a, const ScoreSlot& b) { return a.score > b.score; });
    enters = score > 0 && (ranked.size() < ScoreFile::kSlots || score > ranked.back().score);
    if (!enters) return {};
    auto place = std::find_if(ranked.begin(), ranked.end(),
                              [score](const ScoreSlot& s) { return s.score < score; });
    ranked.insert(place, ScoreSlot{keptNome(name), score});
    ranked.resize(ScoreFile::kSlots);
    return ranked;
}

std::string describe(const std::vector<ScoreSlot>& slots) {
    std::string out;
    for (const auto& s : slots) out += shown(s.name) + "=" + std::to_string(s.score) + " ";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::string name = provider.ConsumeRandomLengthString(40);
    const long long score = provider.ConsumeBool()
                                ? provider.ConsumeIntegralInRange<long long>(-5, 5000)
                                : provider.ConsumeIntegral<long long>();
    const std::string content = provider.ConsumeRemainingBytesAsString();

    const std::filesystem::path& folder = fuzz::scratchFolder();
    const std::filesystem::path file = folder / ScoreFile::kFileName;
    fuzz::writeRaw(file, content);

    ScoreFile table(folder, fuzz::noFlushSeam());
    const std::vector<ScoreSlot> before = slotsOf(table);
    for (const auto& s : before) {
        require(s.score >= 0, "no slot reads below zero");
        require(s.score > 0 || s.name.empty(), "an empty slot has no name");
    }
    for (const int outside : {0, 11, -1, std::numeric_limits<int>::max()}) {
        const ScoreSlot s = table.slot(outside);
        require(s.score == 0 && s.name.empty(), "a slot outside 1 to 10 is empty");
    }

    bool enters = false;
    const std::vector<ScoreSlot> expected = expectedAfterAdd(before, name, score, enters);
    const ScoreAddResult result = table.add(name, score);
    if (!enters) {
        require(result == ScoreAddResult::NotEntered, "a pair below the table does not enter");
        require(readFile(file) == content, "a pair that does not enter changes no byte");
        return 0;
    }
    require(result == ScoreAddResult::Entered, "a pair that ranks enters the table");

    ScoreFile fresh(folder, fuzz::noFlushSeam());
    const std::vector<ScoreSlot> after = slotsOf(fresh);
    for (std::size_t i = 0; i < after.size(); ++i) {
        require(after[i].score == expected[i].score && after[i].name == expected[i].name,
                "the saved table keeps every ranking score and reads back as saved",
                "want " + describe(expected) + "\n  got  " + describe(after));
    }
    const std::vector<ScoreSlot> inMemory = slotsOf(table);
    for (std::size_t i = 0; i < after.size(); ++i) {
        require(inMemory[i].score == after[i].score && inMemory[i].name == after[i].name,
                "the table shown is the table on disk");
    }
    return 0;
}
