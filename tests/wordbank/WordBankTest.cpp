// The seeded word bank, the seeding of the settings file and the loading of the names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/Text.h"
#include "platform/files/IniFileStore.h"
#include "support/Harness.h"
#include "wordbank/Bank.h"
#include "wordbank/SettingsFile.h"

namespace velmora {
namespace {

using velmora::testing::freshDataDir;

// Checks the word bank first as data and then as the contents of the settings file. The Bank tests
// walk bankCategories and compare keys, words and seededEntry with fixed expectations, while the
// BankWord cases try isBankWord at its limits. The SettingsFile tests work on real files in a data
// folder: seedIfNeeded fills the file, the write functions change names, and loadNames brings them
// into a GameState. The numbers tie both halves together, since the entries counted in the seeded
// file must match the words counted in the bank.
TEST(Bank, CategoriesOwnTheirKeyRuns) {
    struct Row {
        int number;
        const char* name;
        int lo, hi;
    };
    // The runs leave gaps, such as 87 to 89 between Fruta and Animal, so a key is not a running
    // index. An added or removed word moves the end of its run and needs a change here, in the
    // total below and in the seeding test.
    const Row rows[] = {{1, "Casa", 1, 40},         {2, "Fruta", 41, 86},
                        {3, "Animal", 90, 195},     {4, "Marcas", 200, 300},
                        {5, "Alimentos", 301, 350}, {6, "Corpo", 400, 450},
                        {7, "Esportes", 500, 550},  {8, "Objetos", 600, 765},
                        {9, "País", 800, 916},      {10, "Verbos", 1000, 1100}};
    auto categories = bankCategories();
    // Has to stop the test on failure, since the loop below indexes ten categories without a check
    // of its own.
    ASSERT_EQ(categories.size(), 10u);
    std::size_t keys = 0;
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(categories[i].number, rows[i].number);
        EXPECT_EQ(categories[i].name, rows[i].name);
        EXPECT_EQ(categories[i].firstKey, rows[i].lo);
        EXPECT_EQ(categories[i].lastKey(), rows[i].hi) << rows[i].name;
        keys += categories[i].words.size();
    }
    // The sum of the run lengths in the table: 40 + 46 + 106 + 101 + 50 + 51 + 51 + 166 + 117 +
    // 101 = 829.
    EXPECT_EQ(keys, 829u);
}

TEST(Bank, EveryWordFollowsTheRulesAndFoldsToTheKeyboard) {
    for (const auto& category : bankCategories()) {
        for (auto word : category.words) {
            EXPECT_TRUE(isBankWord(word)) << word;
            const std::size_t n = text::length(word);
            EXPECT_GE(n, 2u) << word;
            // Tighter than isBankWord, which also accepts 15 letters, as the cases further down
            // show.
            EXPECT_LE(n, 14u) << word;
            const std::string folded = retiraAcentos(word);
            // Length counts characters and size counts bytes, so equality means each accented
            // letter became a single byte. MAÇÃ, for example, takes 6 bytes in UTF-8 but has 4
            // characters, and must fold to 4 bytes.
            EXPECT_EQ(folded.size(), n) << word;
            for (char c : folded) EXPECT_TRUE(c >= 'A' && c <= 'Z') << word;
        }
    }
}

TEST(Bank, SeededEntriesHaveThreePiecesAndNothingBetweenTheRuns) {
    for (const auto& category : bankCategories()) {
        for (int key = category.firstKey; key <= category.lastKey(); ++key) {
            const TextList pieces = Split(seededEntry(key), "|", false);
            // Must stop the test on a wrong count, because the next lines read pieces 1 and 2
            // directly.
            ASSERT_EQ(pieces.size(), 3u) << key;
            EXPECT_EQ(pieces[1], category.name);
            EXPECT_EQ(pieces[2], std::to_string(category.number));
        }
    }
    // These are keys at the edges of the gaps, plus one before the first run and one after the
    // last. An entry here would mean a run had grown past its end.
    for (int key : {0, 87, 89, 196, 199, 351, 399, 451, 499, 551, 599, 766, 799, 917, 999, 1101})
        EXPECT_EQ(seededEntry(key), "") << key;
}

// Words that were taken out of the bank: a slur, a vulgar word, beer brands, words few
// players know, and a smoker's lighter. None may come back in any category.
TEST(Bank, HoldsNoneOfTheWordsTakenOut) {
    // The lookup compares bytes, so accented words must be spelled here as the bank would spell
    // them: "TORQUES" would not catch "TORQUÊS".
    const std::set<std::string_view> removed = {
        "VEADO",  "PERERECA", "SKOL",    "BRAHMA",   "HEINEKEN", "TALHADEIRA", "TORQUÊS",
        "FORMÃO", "PLAINA",   "MANGABA", "PREGADOR", "BINÓCULO", "ANTARCTICA", "ISQUEIRO"};
    for (const auto& category : bankCategories()) {
        for (auto word : category.words) {
            EXPECT_FALSE(removed.contains(word)) << word << " in " << category.name;
        }
    }
}

// A word under two hints makes players meet it round after round as something else: a
// turkey one round, a country the next.
TEST(Bank, NoWordStandsInTwoCategories) {
    std::map<std::string_view, std::string_view> owner;
    for (const auto& category : bankCategories()) {
        for (auto word : category.words) {
            // When the word is already there, emplace changes nothing and returns the existing
            // entry, so the first category stays the owner. A word repeated within one category
            // therefore passes; a different category fails.
            const auto [at, added] = owner.emplace(word, category.name);
            if (!added) {
                EXPECT_EQ(at->second, category.name) << word << " stands in both";
            }
        }
    }
}

struct WordCase {
    const char* word;
    bool ok;
};

class BankWord : public ::testing::TestWithParam<WordCase> {};

TEST_P(BankWord, Rule) {
    EXPECT_EQ(isBankWord(GetParam().word), GetParam().ok) << GetParam().word;
}

// Length is judged in characters: AÉ passes with 2 characters in 3 bytes, 15 letters pass and 16
// fail. Being a letter is not enough, since À and Ñ are refused although Ç, Ã and É are accepted.
// The last case ends in a lone UTF-8 lead byte, a character cut in half.
INSTANTIATE_TEST_SUITE_P(Cases, BankWord,
                         ::testing::Values(WordCase{"CASA", true}, WordCase{"MAÇÃ", true},
                                           WordCase{"AÉ", true}, WordCase{"ABCDEFGHIJKLMNO", true},
                                           WordCase{"ABCDEFGHIJKLMNOP", false},
                                           WordCase{"A", false}, WordCase{"", false},
                                           WordCase{"casa", false}, WordCase{"CA SA", false},
                                           WordCase{"GUARDA-CHUVA", false}, WordCase{"R2", false},
                                           WordCase{"CAÀ", false}, WordCase{"ÑU", false},
                                           WordCase{"CA\xC3", false}));

// Reads in binary so that comparisons see the exact bytes. A file that cannot be opened gives an
// empty string, not an error.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SettingsFile, FirstStartSeedsTheBankAndTheNamesInOneWrite) {
    const auto dir = freshDataDir();
    IniFileStore store(dir);
    seedIfNeeded(store);
    auto file = store.open(kSettingsFile);
    int present = 0;
    // Goes one key past each end of the bank. For keys in the gaps, the empty default must equal
    // the empty seededEntry, so stray entries are caught too.
    for (int key = 0; key <= 1101; ++key) {
        const std::string v = file->read(kBankSection, std::to_string(key), "");
        EXPECT_EQ(v, seededEntry(key)) << key;
        if (!v.empty()) ++present;
    }
    EXPECT_EQ(present, 829);
    EXPECT_EQ(file->read(kNamesSection, "1", ""), "Jogador 1");
    EXPECT_EQ(file->read(kNamesSection, "2", ""), "Jogador 2");
    GameState state;
    loadNames(store, state);
    EXPECT_EQ(state.gNome1, "Jogador 1");
    EXPECT_EQ(state.gNome2, "Jogador 2");
}

// The first start writes the seeded file as one text; a file that is there without the bank
// is filled in entry by entry. Both must be the very file the settings file itself writes.
TEST(SettingsFile, TheSeededTextIsTheFileWrittenEntryByEntry) {
    const auto fresh = freshDataDir() / "fresh";
    const auto empty = freshDataDir() / "empty";
    std::filesystem::create_directories(fresh);
    std::filesystem::create_directories(empty);
    // Leaves a file of zero bytes in one folder while the other has no file at all, which sends
    // the two seedIfNeeded calls down the two paths being compared.
    std::ofstream(empty / kSettingsFile).flush();  // there, and empty
    IniFileStore freshStore(fresh), emptyStore(empty);
    seedIfNeeded(freshStore);
    seedIfNeeded(emptyStore);
    const std::string seeded = readAll(fresh / kSettingsFile);
    EXPECT_EQ(seeded, readAll(empty / kSettingsFile));
    // Also keeps the comparison above honest: two unreadable files would both come back empty and
    // count as equal.
    EXPECT_TRUE(seeded.starts_with("[Settings]\n1 = CADEIRA|Casa|1\n")) << seeded.substr(0, 40);
    // A name written afterwards goes into the seeded file like into any other.
    ASSERT_TRUE(writeName1(freshStore, "Ana"));
    GameState state;
    loadNames(freshStore, state);
    EXPECT_EQ(state.gNome1, "Ana");
    EXPECT_EQ(state.gNome2, "Jogador 2");
    // A new store has to take this from the disk, which shows that writing the name kept the bank
    // in the file.
    EXPECT_EQ(IniFileStore(fresh).open(kSettingsFile)->read(kBankSection, "1", ""), seededEntry(1));
}

TEST(SettingsFile, SecondStartWritesNothingAndLoadsTheTypedNames) {
    const auto dir = freshDataDir();
    IniFileStore store(dir);
    seedIfNeeded(store);
    // Names other than the seeded ones are needed here, or a second seeding that reset them would
    // go unnoticed.
    ASSERT_TRUE(writeNames(store, "Ana Lúcia", "Bia"));
    const std::string before = readAll(dir / kSettingsFile);
    const auto stamp = std::filesystem::last_write_time(dir / kSettingsFile);
    seedIfNeeded(store);
    EXPECT_EQ(readAll(dir / kSettingsFile), before);
    // Equal bytes would not reveal a rewrite with the same text; the unchanged time is there to
    // catch that.
    EXPECT_EQ(std::filesystem::last_write_time(dir / kSettingsFile), stamp);
    GameState state;
    loadNames(store, state);
    EXPECT_EQ(state.gNome1, "Ana Lúcia");
    EXPECT_EQ(state.gNome2, "Bia");
}

TEST(SettingsFile, FileWithoutTheNamesIsNotSeededAgainAndNamesLoadEmpty) {
    const auto dir = freshDataDir();
    {
        std::ofstream out(dir / kSettingsFile);
        // A single bank entry is enough for the file to count as seeded, so key 2 must stay absent
        // after seedIfNeeded.
        out << "[Settings]\n1 = CASA|Casa|1\n";
    }
    IniFileStore store(dir);
    seedIfNeeded(store);
    auto file = store.open(kSettingsFile);
    EXPECT_EQ(file->read(kBankSection, "2", "missing"), "missing");
    GameState state;
    // Starts from non-empty names to prove that loadNames overwrites them with empty ones when the
    // file has none, instead of leaving the old values.
    state.gNome1 = "old";
    state.gNome2 = "old";
    loadNames(store, state);
    EXPECT_EQ(state.gNome1, "");
    EXPECT_EQ(state.gNome2, "");
}

TEST(SettingsFile, OnePlayerNameWriteLeavesPlayerTwoAlone) {
    const auto dir = freshDataDir();
    IniFileStore store(dir);
    seedIfNeeded(store);
    ASSERT_TRUE(writeName1(store, "Zé"));
    GameState state;
    loadNames(store, state);
    EXPECT_EQ(state.gNome1, "Zé");
    EXPECT_EQ(state.gNome2, "Jogador 2");
}

TEST(SettingsFile, NamesFromAFileEditedByHandArriveAsTypedNamesWould) {
    struct Case {
        const char* stored;
        const char* loaded;
    };
    // Quotes keep the blanks from being trimmed. Control bytes 0x01, 0x7F and tab are dropped, as
    // is U+202E, while a lone lead byte becomes U+FFFD, the bytes EF BF BD. The literals are split
    // because a hex escape swallows every hex digit after it: "\x01a" would be read as one escape.
    const Case cases[] = {
        {"Ana Lúcia", "Ana Lúcia"},
        {"\"   \"", "   "},  // blanks are a name
        {"An\x01"
         "a\x7F",
         "Ana"},
        {"Bia\tMaria", "BiaMaria"},
        {"\xE2\x80\xAE"
         "ateB",
         "ateB"},                    // a right-to-left override
        {"Z\xC3", "Z\xEF\xBF\xBD"},  // a cut character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto dir = freshDataDir();
        {
            // Binary mode puts the odd bytes on disk exactly as listed.
            std::ofstream out(dir / kSettingsFile, std::ios::binary);
            out << "[Settings]\n1 = CASA|Casa|1\n[Nomes]\n1 = " << c.stored << "\n2 = " << c.stored
                << "\n";
        }
        // No seeding here: loadNames has to clean up the names from the file as it was written by
        // hand.
        IniFileStore store(dir);
        GameState state;
        loadNames(store, state);
        EXPECT_EQ(state.gNome1, c.loaded);
        EXPECT_EQ(state.gNome2, c.loaded);
    }
}

}  // namespace
}  // namespace velmora
