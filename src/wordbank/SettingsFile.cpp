#include "wordbank/SettingsFile.h"

#include "core/Text.h"
#include "wordbank/Bank.h"

namespace velmora {

void seedIfNeeded(SettingsStore& store) {
    auto file = store.open(kSettingsFile);
    if (file->hasSection(kBankSection)) return;
    // Made from the game's own tables: lost in a crash, it is seeded again at the next start.
    file->canBeMadeAgain();
    for (const auto& category : bankCategories()) {
        for (int key = category.firstKey; key <= category.lastKey(); ++key) {
            file->write(kBankSection, std::to_string(key), seededEntry(key));
        }
    }
    file->write(kNamesSection, "1", "Jogador 1");
    file->write(kNamesSection, "2", "Jogador 2");
    file->close();
}

void loadNames(SettingsStore& store, GameState& state) {
    auto file = store.open(kSettingsFile);
    if (file->hasSection(kNamesSection)) {
        // A file edited by hand may hold what the name prompt would never let through;
        // the names are shown and saved with the scores, so they arrive as typed ones do.
        state.gNome1 = text::sanitize(file->read(kNamesSection, "1", ""));
        state.gNome2 = text::sanitize(file->read(kNamesSection, "2", ""));
    } else {
        state.gNome1.clear();
        state.gNome2.clear();
    }
    file->close();
}

void writeName1(SettingsStore& store, const std::string& nome1) {
    auto file = store.open(kSettingsFile);
    file->write(kNamesSection, "1", nome1);
    file->close();
}

void writeNames(SettingsStore& store, const std::string& nome1, const std::string& nome2) {
    auto file = store.open(kSettingsFile);
    file->write(kNamesSection, "1", nome1);
    file->write(kNamesSection, "2", nome2);
    file->close();
}

}  // namespace velmora
