#include "wordbank/RoundDraw.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/Rounds.h"
#include "core/Text.h"
#include "wordbank/Bank.h"
#include "wordbank/SettingsFile.h"

namespace velmora {

namespace {

// Category number for each value of v from 1 to 20.
constexpr std::array<int, 20> kCategoryOfDraw{1, 2, 3, 3, 3, 4, 4, 4,  5,  6,
                                              7, 8, 8, 8, 9, 9, 9, 10, 10, 10};

std::vector<int> drawKeys(Random& random, KeyRun run, int count) {
    std::vector<int> keys;
    for (int i = 0; i < count; ++i) {
        random.reseed();
        int key = random.irandom(run.lo, run.hi);
        while (std::find(keys.begin(), keys.end(), key) != keys.end()) {
            key = random.irandom(run.lo, run.hi);
        }
        keys.push_back(key);
    }
    return keys;
}

// A hand-edited or damaged file may hold anything under a key; such an entry is replaced
// by the seeded one, so the round always has a word that the board and keyboard can show.
// The hint must be the category of the key's run too: a stray name there would be shown
// on the board as it is, whatever its length or bytes.
std::string playableEntry(std::string entry, int key) {
    std::string seeded = seededEntry(key);
    const TextList pieces = Split(entry, "|", false);
    const TextList expected = Split(seeded, "|", false);
    if (pieces.size() == 3 && expected.size() == 3 && isBankWord(pieces[0]) &&
        pieces[1] == expected[1] && pieces[2] == expected[2]) {
        return entry;
    }
    return seeded;
}

void addWord(GameState& state, const std::string& word) {
    state.gTotalLetras += static_cast<int>(text::length(word));
    state.gListaResposta.push_back(retiraAcentos(word));
}

}  // namespace

KeyRun keyRunForDraw(int v) {
    const int number = kCategoryOfDraw[static_cast<std::size_t>(std::clamp(v, 1, 20) - 1)];
    const BankCategory& category = bankCategories()[static_cast<std::size_t>(number - 1)];
    return {category.firstKey, category.lastKey()};
}

void drawRound(GameState& state, Random& random, SettingsStore& store) {
    random.reseed();
    const KeyRun run = keyRunForDraw(random.irandom(1, 20));
    const std::vector<int> keys = drawKeys(random, run, wordsInRound(state.gRodada));

    std::vector<std::string> entries;
    {
        auto file = store.open(kSettingsFile);
        for (int key : keys) entries.push_back(file->read(kBankSection, std::to_string(key), ""));
        file->close();
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = playableEntry(std::move(entries[i]), keys[i]);
    }

    state.gLista = Split(entries[0], "|", false);
    addWord(state, state.gLista[0]);
    for (std::size_t i = 1; i < entries.size(); ++i) {
        Split(entries[i], "|", false, state);
        addWord(state, state.gLista.back());
    }
}

}  // namespace velmora
