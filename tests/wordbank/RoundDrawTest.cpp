// The round draw: the category and band tables, distinct keys, and what reaches the state.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "core/Text.h"
#include "platform/SeededRandom.h"
#include "platform/files/IniFileStore.h"
#include "support/Harness.h"
#include "wordbank/Bank.h"
#include "wordbank/RoundDraw.h"
#include "wordbank/SettingsFile.h"

namespace velmora {
namespace {

using velmora::testing::freshDataDir;

// Hands out the numbers it was given, in order, and counts the reseeds.
class ScriptedRandom : public Random {
  public:
    // The script lists the category value first and then the keys, in the order the draw asks for
    // them.
    explicit ScriptedRandom(std::deque<int> values) : values_(std::move(values)) {}
    void reseed() override { ++reseeds; }
    int irandom(int lo, int hi) override {
        EXPECT_FALSE(values_.empty()) << "more draws than scripted";
        // Falling back to lo avoids taking the front of an empty deque, which is undefined; the
        // expectation above has already failed the test.
        if (values_.empty()) return lo;
        const int v = values_.front();
        values_.pop_front();
        // A scripted value outside the requested range fails here, which catches a script written
        // for the wrong category.
        EXPECT_GE(v, lo);
        EXPECT_LE(v, hi);
        ranges.emplace_back(lo, hi);
        return v;
    }
    int reseeds = 0;
    // Bounds of the draws served from the script, in order, so a test can check which run of keys
    // was asked for.
    std::vector<std::pair<int, int>> ranges;

  private:
    std::deque<int> values_;
};

class RoundDrawTest : public ::testing::Test {
  protected:
    // Each test gets a fresh folder with a seeded bank, so entries overwritten by one test do not
    // reach another.
    void SetUp() override {
        dir_ = freshDataDir();
        store_ = std::make_unique<IniFileStore>(dir_);
        seedIfNeeded(*store_);
    }
    std::filesystem::path dir_;
    std::unique_ptr<IniFileStore> store_;
};

TEST(KeyRun, EachDrawValuePicksItsCategory) {
    // Index 0 is a filler, as draw values run from 1 to 20. A run start that appears three times,
    // such as 90 for values 3 to 5, belongs to a category three times as likely as one that
    // appears once.
    const int firstKeyOfValue[21] = {0,   1,   41,  90,  90,  90,  200, 200,  200,  301, 400,
                                     500, 600, 600, 600, 800, 800, 800, 1000, 1000, 1000};
    for (int v = 1; v <= 20; ++v) EXPECT_EQ(keyRunForDraw(v).lo, firstKeyOfValue[v]) << v;
    EXPECT_EQ(keyRunForDraw(1).hi, 40);
    EXPECT_EQ(keyRunForDraw(20).hi, 1100);
}

TEST_F(RoundDrawTest, BandsOfRoundsSetTheNumberOfWords) {
    // The pairs sit on both sides of each change: rounds 4 and 5 go from three words to two, 9 and
    // 10 from two to one.
    const std::pair<int, std::size_t> bands[] = {{0, 3}, {4, 3}, {5, 2}, {9, 2}, {10, 1}, {57, 1}};
    for (auto [rodada, words] : bands) {
        GameState state;
        // The round is set before resetRound, which must leave it alone for the number of words to
        // come out right.
        state.gRodada = rodada;
        state.resetRound();
        SeededRandom random(static_cast<std::uint64_t>(rodada) + 7);
        drawRound(state, random, *store_);
        EXPECT_EQ(state.gListaResposta.size(), words) << rodada;
        EXPECT_EQ(state.gLista.size(), words + 2) << rodada;
        std::size_t total = 0;
        for (std::size_t i = 0; i < words; ++i) {
            // Indexes 1 and 2 hold the category and its number, so the words are at 0, 3 and 4.
            const std::string& w = state.gLista[i == 0 ? 0 : i + 2];
            total += text::length(w);
            EXPECT_EQ(state.gListaResposta[i], retiraAcentos(w));
        }
        EXPECT_EQ(state.gTotalLetras, static_cast<int>(total)) << rodada;
    }
}

TEST_F(RoundDrawTest, RepeatedKeysAreDrawnAgainWithoutReseeding) {
    // v = 1 (Casa, 1 to 40); keys 5, then 5 again, then 7, then 5 and 7 again, then 9.
    ScriptedRandom random({1, 5, 5, 7, 5, 7, 9});
    GameState state;
    state.resetRound();
    drawRound(state, random, *store_);
    EXPECT_EQ(random.reseeds, 4);  // the category, then one per word
    // Starts at 1 because the first range is the category draw; the six after it are key draws,
    // repeats included.
    for (std::size_t i = 1; i < random.ranges.size(); ++i)
        EXPECT_EQ(random.ranges[i], std::make_pair(1, 40));
    const TextList e5 = Split(seededEntry(5), "|", false);
    const TextList e7 = Split(seededEntry(7), "|", false);
    const TextList e9 = Split(seededEntry(9), "|", false);
    // Keys 5, 7 and 9 are what remains once the repeats are dropped. The category and its number
    // appear once, after the first word.
    EXPECT_EQ(state.gLista, (TextList{e5[0], "Casa", "1", e7[0], e9[0]}));
}

TEST_F(RoundDrawTest, AccentedWordCountsCharactersAndFoldsItsAnswer) {
    {
        auto file = store_->open(kSettingsFile);
        file->write(kBankSection, "41", "MAÇÃ|Fruta|2");
        file->close();
    }
    // Value 2 picks the run that starts at key 41, the entry just written, and round 12 needs a
    // single word, so two numbers are enough.
    ScriptedRandom random({2, 41});
    GameState state;
    state.gRodada = 12;
    state.resetRound();
    drawRound(state, random, *store_);
    EXPECT_EQ(state.gLista, (TextList{"MAÇÃ", "Fruta", "2"}));
    EXPECT_EQ(state.gListaResposta, (TextList{"MACA"}));
    // Four characters, although MAÇÃ takes six bytes in UTF-8.
    EXPECT_EQ(state.gTotalLetras, 4);
}

// A player's file seeded by an earlier version holds words the bank has since replaced; it is
// the player's bank and stays as it is: not seeded again, and its words are still drawn.
TEST_F(RoundDrawTest, AFileSeededBeforeKeepsItsWords) {
    {
        auto file = store_->open(kSettingsFile);
        file->write(kBankSection, "132", "PERERECA|Animal|3");
        file->write(kBankSection, "193", "VEADO|Animal|3");
        file->close();
    }
    const auto path = dir_ / kSettingsFile;
    std::ifstream before(path, std::ios::binary);
    // Read in full before seeding is tried again, and in binary, so the comparison below is byte
    // for byte.
    const std::string text{std::istreambuf_iterator<char>(before), {}};
    seedIfNeeded(*store_);
    std::ifstream after(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), text);

    // Value 3 leads to the run starting at key 90. Keys 193 and 132 are the rewritten entries; key
    // 90 still has its seeded word, CACHORRO, which shows old and seeded words drawn side by side.
    ScriptedRandom random({3, 193, 90, 132});
    GameState state;
    state.resetRound();
    drawRound(state, random, *store_);
    EXPECT_EQ(state.gLista, (TextList{"VEADO", "Animal", "3", "CACHORRO", "PERERECA"}));
}

TEST_F(RoundDrawTest, DamagedEntriesAreReplacedBySeededOnesSoTheRoundIsPlayable) {
    // Covers an empty entry, missing or extra fields, an empty word or category, small letters, a
    // blank inside the word and bytes that are not UTF-8.
    const char* damaged[] = {"",        "CASA",    "casa|Casa|1", "A B|Casa|1",
                             "|Casa|1", "CASA||1", "X|Y|Z|W",     "\xff\xfe|Casa|1"};
    for (const char* entry : damaged) {
        {
            auto file = store_->open(kSettingsFile);
            file->write(kBankSection, "3", entry);
            file->close();
        }
        // Just the category and one key are scripted, so the replacement has to come from the same
        // key, 3; drawing another key would run out of numbers and fail.
        ScriptedRandom random({1, 3});
        GameState state;
        state.gRodada = 10;
        state.resetRound();
        drawRound(state, random, *store_);
        EXPECT_EQ(state.gLista, Split(seededEntry(3), "|", false)) << entry;
        EXPECT_GT(state.gTotalLetras, 1) << entry;
    }
}

TEST_F(RoundDrawTest, BigCategoriesComeThreeTimesAsOften) {
    // A fixed seed makes the counts the same on each run, so the tolerance below cannot fail by
    // chance.
    SeededRandom random(42);
    std::map<std::string, int> seen;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        GameState state;
        // Round 10 draws one word, so each pass adds one to the count of a single category.
        state.gRodada = 10;
        state.resetRound();
        drawRound(state, random, *store_);
        ++seen[state.gLista[1]];
    }
    ASSERT_EQ(seen.size(), 10u);
    for (auto& [name, count] : seen) {
        const bool big = name == "Animal" || name == "Marcas" || name == "Objetos" ||
                         name == "País" || name == "Verbos";
        // Three draw values of 20 give 0.15 and one gives 0.05. Over 4000 draws that is 600 and
        // 200, and the 25 percent margin allows 450 to 750 and 150 to 250, ranges that do not
        // overlap.
        const double expected = draws * (big ? 0.15 : 0.05);
        EXPECT_NEAR(count, expected, expected * 0.25) << name;
    }
}

}  // namespace
}  // namespace velmora
