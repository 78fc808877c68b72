// The local scoreboard: what it lists, where each row stands, and the table behind it.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/Harness.h"
#include "support/RecordingCanvas.h"

namespace velmora {
namespace {

using testing::DrawnText;
using testing::drawnTexts;
using testing::Harness;

// The drawn texts are compared with these whole, accents and punctuation included.
const char* const kTitle = "Placar Local. Melhores premiações:";
const char* const kEmpty = "Nenhuma pontuação encontrada.";

// The game has to be on the menu, where the button is. A failed check here ends this helper but
// not the calling test.
void openPlacar(Harness& game) {
    game.click("BtnPlacar");
    ASSERT_EQ(game.screen(), "placar_local");
}

// The y of the list's first row, from which the tests measure the other rows. Without the object
// it gives -1e9, far from where a row is drawn, so comparisons fail instead of crashing.
double origin(Harness& game) {
    Object* placar = game.find("PlacarLocal");
    return placar ? placar->y + 290 : -1e9;
}

// The scores fall by 100 from 1000, so they are added best first and P1 takes slot 1. Ten is the
// useful limit: P10 has 100, and an eleventh would have 0, which does not count as a score.
std::vector<std::pair<std::string, long long>> someScores(int n) {
    std::vector<std::pair<std::string, long long>> scores;
    for (int i = 0; i < n; ++i) scores.emplace_back("P" + std::to_string(i + 1), 1000 - 100 * i);
    return scores;
}

TEST(PlacarLocal, EmptyTableShowsTheTitleAndTheEmptyLineOnly) {
    // No file at all, and a file whose only saved score is 0.
    for (const bool zeroFile : {false, true}) {
        SCOPED_TRACE(zeroFile ? "a saved score of 0" : "no table yet");
        Harness game;
        if (zeroFile) {
            // The file can be written only once the Harness can name its data directory. The
            // unnamed stream closes at the end of the statement, so the text is on disk before the
            // screen opens.
            std::ofstream(game.dataDir() / "placar_local.ini")
                << "[Placar]\nnome1 = Ana\npontos1 = 0\n";
        }
        openPlacar(game);
        const auto texts = drawnTexts(game.stage());
        // Title and empty line, nothing else: a saved score of 0 gets no row.
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, kTitle);
        EXPECT_EQ(texts[0].font, "font_game_over");
        EXPECT_EQ(texts[0].x, 20);
        EXPECT_EQ(texts[1].text, kEmpty);
        EXPECT_EQ(texts[1].font, "font_game_over");
        EXPECT_EQ(texts[1].x, 20);
        EXPECT_GT(texts[1].y, texts[0].y);
        EXPECT_LT(texts[1].y, texts[0].y + 80) << "just under the title";
    }
}

TEST(PlacarLocal, RowsStandInTwoColumnsWithTheirOwnPitches) {
    // dy is counted from origin(). The left column steps by 56 and the right by 62, so the fifth
    // row stands at 4 * 56 = 224 and the tenth at 4 * 62 = 248.
    struct Row {
        std::string text;
        double x, dy;
    };
    // The rows of a full table; a table of n scores shows the first n of them.
    const std::vector<Row> rows = {
        {"1° P1   R$ 1000", 20, 0},     {"2° P2   R$ 900", 20, 56},   {"3° P3   R$ 800", 20, 112},
        {"4° P4   R$ 700", 20, 168},    {"5° P5   R$ 600", 20, 224},  {"6° P6   R$ 500", 640, 0},
        {"7° P7   R$ 400", 640, 62},    {"8° P8   R$ 300", 640, 124}, {"9° P9   R$ 200", 640, 186},
        {"10° P10   R$ 100", 640, 248},
    };
    // Three scores stay in the left column, seven put two into the right one, and ten fill both.
    for (const std::size_t saved : {3u, 7u, 10u}) {
        SCOPED_TRACE(saved);
        Harness game;
        for (const auto& [name, score] : someScores(static_cast<int>(saved))) {
            ASSERT_EQ(game.services().scores.add(name, score), ScoreAddResult::Entered);
        }
        openPlacar(game);
        const auto texts = drawnTexts(game.stage());
        // The title is drawn first, so row i of the table is text i + 1.
        ASSERT_EQ(texts.size(), saved + 1);
        EXPECT_EQ(texts[0].text, kTitle);
        EXPECT_EQ(texts[0].x, 20);
        const double top = origin(game);
        EXPECT_LT(texts[0].y, top) << "the title stands above the list";
        for (std::size_t i = 0; i < saved; ++i) {
            const DrawnText& t = texts[i + 1];
            EXPECT_EQ(t.text, rows[i].text);
            EXPECT_EQ(t.font, "font_game_over");
            EXPECT_EQ(t.x, rows[i].x) << t.text;
            EXPECT_EQ(t.y, top + rows[i].dy) << t.text;
            // 40 is allowed for the height of a row. The tenth row is the lowest: 248 + 40 = 288,
            // so the list may start no lower than 312.
            EXPECT_LE(t.y + 40, 600) << "clear of the menu button";
        }
    }
}

// A file edited by hand or damaged may leave slot 1 empty while others hold scores: those
// are listed where they stand, and the table is not called empty.
TEST(PlacarLocal, ScoresBelowAnEmptyFirstSlotAreListed) {
    Harness game;
    std::ofstream(game.dataDir() / "placar_local.ini")
        << "[Placar]\nnome1 = Ana\npontos1 = 0\nnome3 = Bia\npontos3 = 500\n"
           "nome7 = Caio\npontos7 = 90\n";
    openPlacar(game);
    const auto texts = drawnTexts(game.stage());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, kTitle);
    // The number is that of the slot, not a count of the rows shown, and the row keeps the third
    // slot's place, 2 * 56 = 112 below the origin.
    EXPECT_EQ(texts[1].text, "3° Bia   R$ 500");
    EXPECT_EQ(texts[1].y, origin(game) + 112);
    EXPECT_EQ(texts[2].text, "7° Caio   R$ 90");
    EXPECT_EQ(texts[2].x, 640);
    EXPECT_EQ(texts[2].y, origin(game));
}

TEST(PlacarLocal, NamesArePrintedWholeAndEqualScoresInSlotOrder) {
    Harness game;
    // Of two equal scores the one added first stays ahead. The name of three spaces is accepted
    // and printed as it is, which gives seven spaces between the degree sign and the R: one, the
    // name's three, and three more.
    ASSERT_EQ(game.services().scores.add("Maria Aparecida", 700), ScoreAddResult::Entered);
    ASSERT_EQ(game.services().scores.add("Bia", 700), ScoreAddResult::Entered);
    ASSERT_EQ(game.services().scores.add("   ", 50), ScoreAddResult::Entered);
    openPlacar(game);
    const auto texts = drawnTexts(game.stage());
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1].text, "1° Maria Aparecida   R$ 700");
    EXPECT_EQ(texts[2].text, "2° Bia   R$ 700");
    EXPECT_EQ(texts[3].text, "3°       R$ 50");
}

// Fifteen of the widest letter, at the font's size, would run into the right column.
TEST(PlacarLocal, ARowTooWideForItsColumnIsSetSmallerToFit) {
    Harness game;
    const std::string wide(15, 'W');
    // Five scores of 900 lie between the two wide rows: 123456 takes slot 1 in the left column and
    // 800 takes slot 7 in the right, so both columns are tried. Ana moves to slot 2.
    for (const char* n : {"Ana", "Bia", "Caio", "Duda", "Enzo"}) game.services().scores.add(n, 900);
    ASSERT_EQ(game.services().scores.add(wide, 123456), ScoreAddResult::Entered);
    ASSERT_EQ(game.services().scores.add(wide, 800), ScoreAddResult::Entered);
    openPlacar(game);
    testing::RecordingCanvas canvas(34);
    game.stage().draw(canvas);
    for (const auto& t : canvas.texts) {
        if (t.text.find(wide) == std::string::npos) continue;
        // Each byte is reckoned as 34 wide at scale 1. The first wide row has 31 bytes, the degree
        // sign counting as two, so it would take 1054 from x = 20; to end by 640 its scale can be
        // at most about 0.58.
        const double right = t.x + static_cast<double>(t.text.size()) * 34 * t.scale;
        EXPECT_LT(t.scale, 1.0) << t.text;
        EXPECT_LE(right, t.x < 640 ? 640.0 : 1280.0) << t.text;
    }
    EXPECT_NE(canvas.text("2° Ana   R$ 900"), nullptr) << "a row that fits is left as it is";
}

TEST(PlacarLocal, TheTableKeepsTheTenBestAcrossRestarts) {
    // Twelve scores over two runs for ten places: 50 from the first run and 20 from the second
    // must drop out, and the rest must be merged in order.
    const std::vector<std::pair<std::string, long long>> firstRun = {
        {"Ana", 300}, {"Bia", 1200}, {"Caio", 50}, {"Duda", 800}, {"Enzo", 450}, {"Fabi", 900}};
    const std::vector<std::pair<std::string, long long>> secondRun = {
        {"Gabi", 100}, {"Hugo", 2000}, {"Iara", 75}, {"João", 600}, {"Kauê", 20}, {"Lia", 700}};
    HeadlessOptions same;
    {
        Harness game;
        // The later games are pointed at the first one's directory. Each block ends its game
        // before the next begins, so the scores can come back only through the file.
        same.dataDir = game.dataDir().string();
        for (const auto& [n, s] : firstRun) game.services().scores.add(n, s);
    }
    {
        Harness game(same);
        for (const auto& [n, s] : secondRun) game.services().scores.add(n, s);
    }
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::path(same.dataDir) / "placar_local.ini"));

    // A third game adds nothing and shows what the file holds.
    Harness game(same);
    openPlacar(game);
    const auto texts = drawnTexts(game.stage());
    const std::vector<std::string> want = {
        "1° Hugo   R$ 2000", "2° Bia   R$ 1200", "3° Fabi   R$ 900", "4° Duda   R$ 800",
        "5° Lia   R$ 700",   "6° João   R$ 600", "7° Enzo   R$ 450", "8° Ana   R$ 300",
        "9° Gabi   R$ 100",  "10° Iara   R$ 75",
    };
    ASSERT_EQ(texts.size(), want.size() + 1);
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(texts[i + 1].text, want[i]);
}

TEST(PlacarLocal, EntryDoesNothingAndTheMenuButtonJustStands) {
    Harness game;
    // Takes away the lines of the menu's entry, which hold a keep_awake of their own and would
    // spoil the count below.
    game.takeNew();
    openPlacar(game);
    const auto lines = game.takeNew();
    EXPECT_EQ(Harness::count(lines, "keep_awake"), 0);
    EXPECT_EQ(Harness::count(lines, "ad_load"), 0);
    EXPECT_TRUE(game.stage().timers().empty());

    Object* menu = game.find("BtnMenu");
    ASSERT_NE(menu, nullptr);
    const double x = menu->x, y = menu->y;
    // Long enough for a slide or a fade to show: position and alpha have to be the same after 120
    // frames.
    game.frames(120);
    EXPECT_EQ(menu->x, x);
    EXPECT_EQ(menu->y, y);
    EXPECT_EQ(menu->alpha, 1.0);
    EXPECT_LE(menu->x + 290, 1280) << "fully on the screen";
    // The bare key matches a line of whatever event, so the screen must have logged none while it
    // stood.
    EXPECT_EQ(Harness::count(game.takeNew(), "\"event\""), 0);

    game.click("BtnMenu");
    EXPECT_EQ(game.screen(), "menu");
}

TEST(PlacarLocal, ShowsWhatTheTableHoldsNow) {
    Harness game;
    openPlacar(game);
    EXPECT_EQ(drawnTexts(game.stage()).back().text, kEmpty);
    // The score is added while the screen is open. The next draw has to show it without a new
    // entry, so the rows cannot come from a copy made when the screen opened.
    game.services().scores.add("Ana", 450);
    const auto texts = drawnTexts(game.stage());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "1° Ana   R$ 450");
}

}  // namespace
}  // namespace velmora
