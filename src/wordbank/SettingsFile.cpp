#include "wordbank/SettingsFile.h"

#include "platform/NameText.h"
#include "wordbank/Bank.h"

namespace velmora {

namespace {

constexpr const char* kDefaultName1 = "Jogador 1";
constexpr const char* kDefaultName2 = "Jogador 2";

// Every key of a seeded file, in the order it is written: the bank, then the two names.
template <class Put>
void eachSeededKey(Put put) {
    for (const auto& category : bankCategories()) {
        for (int key = category.firstKey; key <= category.lastKey(); ++key) {
            put(kBankSection, std::to_string(key), seededEntry(key));
        }
    }
    put(kNamesSection, "1", kDefaultName1);
    put(kNamesSection, "2", kDefaultName2);
}

// The seeded file as the settings file writes it, key by key: made as one text, it is
// written and read once instead of going in entry by entry.
std::string seededText() {
    std::string text;
    text.reserve(24 * 1024);
    std::string section;
    eachSeededKey([&](const std::string& in, const std::string& key, const std::string& value) {
        if (in != section) {
            if (!section.empty()) text += "\n\n";
            text += '[' + in + "]\n";
            section = in;
        }
        text += key + " = " + value + '\n';
    });
    return text;
}

}  // namespace

void seedIfNeeded(SettingsStore& store) {
    auto file = store.open(kSettingsFile);
    if (file->hasSection(kBankSection)) return;
    // Made from the game's own tables: lost in a crash, it is seeded again at the next start.
    file->canBeMadeAgain();
    if (!file->startFrom(seededText())) {
        // A file without the bank keeps whatever else it holds.
        eachSeededKey([&](const std::string& section, const std::string& key,
                          const std::string& value) { file->write(section, key, value); });
    }
    file->close();
}

void loadNames(SettingsStore& store, GameState& state) {
    auto file = store.open(kSettingsFile);
    if (file->hasSection(kNamesSection)) {
        // A file edited by hand may hold what the name prompt would never let through;
        // the names are shown and saved with the scores, so they arrive as typed ones do.
        state.gNome1 = keptNome(file->read(kNamesSection, "1", ""));
        state.gNome2 = keptNome(file->read(kNamesSection, "2", ""));
    } else {
        state.gNome1.clear();
        state.gNome2.clear();
    }
    file->close();
}

bool writeName1(SettingsStore& store, const std::string& nome1) {
    auto file = store.open(kSettingsFile);
    file->write(kNamesSection, "1", nome1);
    return file->close();
}

bool writeNames(SettingsStore& store, const std::string& nome1, const std::string& nome2) {
    auto file = store.open(kSettingsFile);
    file->write(kNamesSection, "1", nome1);
    file->write(kNamesSection, "2", nome2);
    return file->close();
}

}  // namespace velmora
