// Any bytes as the settings file, then what start-up and a game do with it: seed if needed,
// load the names, save them again, draw rounds of every band.
//
// What must hold: a file with its bank is never rewritten at start-up; a file without one
// ends up with the whole seeded bank; saving the names loses no bank entry and the names
// read back as saved; every draw gives a round the board and the keyboard can play.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "core/GameState.h"
#include "core/Rounds.h"
#include "core/Text.h"
#include "platform/SeededRandom.h"
#include "platform/files/IniFileStore.h"
#include "wordbank/Bank.h"
#include "wordbank/RoundDraw.h"
#include "wordbank/SettingsFile.h"

using namespace velmora;
using velmora::fuzz::require;
using velmora::fuzz::shown;

namespace {

std::vector<std::string> bankAsRead(SettingsStore& store) {
    std::vector<std::string> entries;
    auto file = store.open(kSettingsFile);
    for (const auto& category : bankCategories()) {
        for (int key = category.firstKey; key <= category.lastKey(); ++key) {
            entries.push_back(file->read(kBankSection, std::to_string(key), ""));
        }
    }
    file->close();
    return entries;
}

std::vector<std::string> seededBank() {
    std::vector<std::string> entries;
    for (const auto& category : bankCategories()) {
        for (int key = category.firstKey; key <= category.lastKey(); ++key) {
            entries.push_back(seededEntry(key));
        }
    }
    return entries;
}

bool onlyPlainCapitals(const std::string& answer) {
    for (const char c : answer) {
        if (c < 'A' || c > 'Z') return false;
    }
    return true;
}

void requirePlayableRound(const GameState& state) {
    const int words = wordsInRound(state.gRodada);
    require(state.gLista.size() == static_cast<std::size_t>(words + 2),
            "gLista holds the entry of word 1 and one more word per row");
    require(state.gListaResposta.size() == static_cast<std::size_t>(words), "one answer per word");

    bool categoryFound = false;
    for (const auto& category : bankCategories()) {
        if (state.gLista[1] == category.name &&
            state.gLista[2] == std::to_string(category.number)) {
            categoryFound = true;
        }
    }
    require(categoryFound, "the hint is one of the bank's categories",
            shown(state.gLista[1]) + " " + shown(state.gLista[2]));

    int letters = 0;
    for (int row = 1; row <= words; ++row) {
        const std::string& word = state.gLista[static_cast<std::size_t>(listaIndexOfRow(row))];
        require(isBankWord(word), "every drawn word fits a board row and the keyboard",
                shown(word));
        const std::string& answer = state.gListaResposta[static_cast<std::size_t>(row - 1)];
        require(answer == retiraAcentos(word), "the answer is the word folded", shown(answer));
        require(onlyPlainCapitals(answer), "an answer has only keyboard letters", shown(answer));
        require(text::length(answer) == text::length(word), "folding keeps the length");
        letters += static_cast<int>(text::length(word));
    }
    require(state.gTotalLetras == letters, "gTotalLetras counts the letters of the words");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = fuzz::scratchFolder();
    const std::string content(reinterpret_cast<const char*>(data), size);
    fuzz::writeRaw(folder / kSettingsFile, content);
    IniFileStore store(folder, fuzz::noFlushSeam());

    const bool hadBank = store.open(kSettingsFile)->hasSection(kBankSection);
    seedIfNeeded(store);
    if (hadBank) {
        require(readFile(folder / kSettingsFile) == content,
                "a file that has its bank is not rewritten at start-up");
    } else {
        require(bankAsRead(store) == seededBank(), "a first start seeds the whole bank");
    }

    GameState state;
    loadNames(store, state);
    if (!hadBank) {
        require(state.gNome1 == "Jogador 1" && state.gNome2 == "Jogador 2",
                "a first start loads the seeded names");
    }

    // The players screen saves whatever names it proposes; the bank and the names must
    // come back from that save as they were.
    const std::vector<std::string> bankBefore = bankAsRead(store);
    const std::string nome1 = stripControlChars(state.gNome1);
    const std::string nome2 = stripControlChars(state.gNome2);
    require(writeNames(store, state.gNome1, state.gNome2), "the names of a file read whole save");
    GameState reloaded;
    loadNames(store, reloaded);
    require(reloaded.gNome1 == nome1, "name 1 reads back as saved",
            shown(nome1) + " came back as " + shown(reloaded.gNome1));
    require(reloaded.gNome2 == nome2, "name 2 reads back as saved",
            shown(nome2) + " came back as " + shown(reloaded.gNome2));
    require(bankAsRead(store) == bankBefore, "saving the names keeps every bank entry");

    SeededRandom random(std::hash<std::string>{}(content));
    for (const int rodada : {0, 5, 10}) {
        state.gRodada = rodada;
        state.resetRound();
        drawRound(state, random, store);
        requirePlayableRound(state);
    }
    return 0;
}
