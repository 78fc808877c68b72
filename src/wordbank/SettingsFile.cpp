#include "wordbank/SettingsFile.h"

#include "platform/NameText.h"
#include "wordbank/Bank.h"

namespace velmora {

namespace {

constexpr const char* kDefaultName1 = "Jogador 1";
constexpr const char* kDefaultName2 = "Jogador 2";

// The seeded file as the settings file writes it, key by key: made as one text, it is
// written and read once instead of going in entry by entry.
std::string seededText() {
    std::string text;
    text.reserve(24 * 1024);
    auto line = [&](const std::string& key, const std::string& value) {
        text += key;
        text += " = ";
        text += value;
        text += '\n';
    };
    text += '[';
    text += kBankSection;
    text += "]\n";
    for (const auto& category : bankCategories()) {
        for (int key = category.firstKey; key <= category.lastKey(); ++key) {
            line(std::to_string(key), seededEntry(key));
        }
    }
    text += "\n\n[";
    text += kNamesSection;
    text += "]\n";
    line("1", kDefaultName1);
    line("2", kDefaultName2);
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
        for (const auto& category : bankCategories()) {
            for (int key = category.firstKey; key <= category.lastKey(); ++key) {
                file->write(kBankSection, std::to_string(key), seededEntry(key));
            }
        }
        file->write(kNamesSection, "1", kDefaultName1);
        file->write(kNamesSection, "2", kDefaultName2);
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
