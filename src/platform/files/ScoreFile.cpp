#include "platform/files/ScoreFile.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/NameText.h"
#include "platform/WholeNumber.h"

namespace velmora {

namespace {

constexpr const char* kSection = "Placar";

std::string nameKey(int i) {
    return "nome" + std::to_string(i);
}
std::string scoreKey(int i) {
    return "pontos" + std::to_string(i);
}

}  // namespace

ScoreFile::ScoreFile(std::filesystem::path dataFolder, WriteSeam seam)
    : store_(std::move(dataFolder), std::move(seam)) {}

ScoreFile::Table ScoreFile::load() {
    Table table{};
    const auto session = store_.open(kFileName);
    for (int i = 1; i <= kSlots; ++i) {
        const auto score = wholeNumber<long long>(session->read(kSection, scoreKey(i), ""));
        if (!score || *score <= 0) continue;
        // A hand-edited or damaged file can hold what no typed name holds; read as a typed
        // name is kept, the table on screen, in the dump and on disk after the next save is
        // the same, and a long name never runs into the next column.
        table[i - 1] = ScoreSlot{keptNome(session->read(kSection, nameKey(i), "")), *score};
    }
    return table;
}

ScoreAddResult ScoreFile::add(const std::string& name, long long score) {
    if (score <= 0) return ScoreAddResult::NotEntered;

    // Read, merged and saved under the file's lock, and always read from the file: another
    // copy of the game may have saved since we last looked, and none may save in between.
    const auto held = store_.lock(kFileName);
    if (!held) return ScoreAddResult::WriteFailed;
    const Table onDisk = load();
    cache_ = onDisk;

    // A damaged file may have holes or be out of order; the saved table never is.
    std::vector<ScoreSlot> ranked;
    for (const auto& entry : onDisk) {
        if (entry.score > 0) ranked.push_back(entry);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const ScoreSlot& a, const ScoreSlot& b) { return a.score > b.score; });
    if (ranked.size() >= kSlots && score <= ranked.back().score) {
        return ScoreAddResult::NotEntered;
    }

    // After every equal score: whoever got there first keeps the higher place.
    const auto place = std::find_if(ranked.begin(), ranked.end(),
                                    [score](const ScoreSlot& s) { return s.score < score; });
    // Stored as the file will give it back, so the table in memory matches the disk.
    ranked.insert(place, ScoreSlot{keptNome(name), score});
    ranked.resize(kSlots);

    const auto session = store_.open(kFileName);
    for (int i = 1; i <= kSlots; ++i) {
        const ScoreSlot& entry = ranked[i - 1];
        session->write(kSection, nameKey(i), entry.name);
        session->write(kSection, scoreKey(i), std::to_string(entry.score));
    }
    if (!session->close()) return ScoreAddResult::WriteFailed;

    Table saved{};
    std::copy(ranked.begin(), ranked.end(), saved.begin());
    cache_ = saved;
    return ScoreAddResult::Entered;
}

void ScoreFile::reread() {
    cache_.reset();
}

ScoreSlot ScoreFile::slot(int i) {
    if (i < 1 || i > kSlots) return {};
    if (!cache_) cache_ = load();
    return (*cache_)[i - 1];
}

}  // namespace velmora
