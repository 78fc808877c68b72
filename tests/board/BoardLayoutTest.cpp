// The grid: white tiles per row, the one green tile, and where each letter is placed.
#include <gtest/gtest.h>

#include "support/BoardFixture.h"

namespace velmora {
namespace {

using testing::Harness;

// Gives the top-left x and y of the named objects in the order the stage lists them. The tests
// compare by index, so that order matters as well as the places.
std::vector<std::pair<double, double>> placesOf(Harness& game, const std::string& name) {
    std::vector<std::pair<double, double>> out;
    for (Object* o : game.stage().all(name)) out.emplace_back(o->x, o->y);
    return out;
}

TEST(PintarQuadro, WhiteTilesFillTheRowFromColumnOneAndStopAtFifteen) {
    struct Case {
        int row;
        int numero;
        int tiles;
        double y;
    };
    // Here the third argument is a count of tiles: 16 is cut to the 15 columns, while 0 and -4
    // make none.
    const Case cases[] = {{1, 2, 2, 255},   {2, 7, 7, 350}, {3, 15, 15, 445},
                          {1, 16, 15, 255}, {2, 0, 0, 350}, {3, -4, 0, 445}};
    for (const auto& c : cases) {
        Harness game;
        // Clears the white tiles first, so that the places read below come from this one call.
        game.stage().removeAll("Branco");
        pintar_quadro(game.ctx(), c.row, c.numero, "branco");
        const auto places = placesOf(game, "Branco");
        // Stops before the loop indexes places, which would read past its end if too few tiles
        // were made.
        ASSERT_EQ(places.size(), static_cast<std::size_t>(c.tiles)) << c.row << "/" << c.numero;
        for (int j = 0; j < c.tiles; ++j) {
            // Columns are 70 apart from x 31, so the fifteenth tile (j = 14) stands at 31 + 980 =
            // 1011.
            EXPECT_EQ(places[j], std::make_pair(31.0 + 70 * j, c.y))
                << c.row << " column " << j + 1;
        }
    }
}

TEST(PintarQuadro, WhiteTilesOffTheGridAreNotMade) {
    Harness game;
    // The count of 5 is valid, so the row alone makes these calls yield nothing.
    for (int row : {0, 4, -1}) pintar_quadro(game.ctx(), row, 5, "branco");
    EXPECT_TRUE(game.stage().all("Branco").empty());
}

// For "verde" the third argument is a zero-based column, not a count: 5 gives one tile at 31 + 5 *
// 70 = 381. A place off the grid, such as column 15, still takes the old tile away and leaves
// none.
TEST(PintarQuadro, TheGreenTileIsAlwaysTheLastOneAskedFor) {
    struct Case {
        int row;
        int column0;
        bool made;
        double x;
        double y;
    };
    // Each case follows a green tile already standing at row 1, column 0.
    const Case cases[] = {{3, 14, true, 1011, 445}, {2, 0, true, 31, 350}, {1, 5, true, 381, 255},
                          {0, 3, false, 0, 0},      {4, 3, false, 0, 0},   {2, 15, false, 0, 0},
                          {2, -1, false, 0, 0}};
    for (const auto& c : cases) {
        Harness game;
        pintar_quadro(game.ctx(), 1, 0, "verde");
        pintar_quadro(game.ctx(), c.row, c.column0, "verde");
        const auto places = placesOf(game, "Verde");
        if (!c.made) {
            EXPECT_TRUE(places.empty()) << c.row << "|" << c.column0;
            continue;
        }
        ASSERT_EQ(places.size(), 1u) << c.row << "|" << c.column0;
        EXPECT_EQ(places[0], std::make_pair(c.x, c.y));
    }
}

TEST(PintarQuadro, TheGreenTileLiesOverTheWhiteOnesAndUnderTheLetters) {
    Harness game;
    pintar_quadro(game.ctx(), 1, 3, "verde");
    // Made after the green tile, so the order of creation cannot be what puts green on top; the
    // layers must.
    pintar_quadro(game.ctx(), 1, 5, "branco");
    const Object* verde = game.find("Verde");
    const Object* branco = game.find("Branco");
    ASSERT_TRUE(verde && branco);
    EXPECT_GT(verde->layer, branco->layer);
    EXPECT_GT(quadro::kLayerText, verde->layer);
}

TEST(MostrarLetra, PlacesEachLetterByRowColumnAndGlyphOffset) {
    struct Case {
        int row;
        int column;
        const char* letra;
        const char* entry;
    };
    const Case cases[] = {
        {1, 1, "A", "A|33|257"},    {1, 1, "Á", "Á|30|257"},  {1, 1, "I", "I|48|257"},
        {1, 1, "Í", "Í|30|257"},    {3, 2, "W", "W|101|467"}, {2, 1, "m", "M|27|352"},
        {1, 15, "B", "B|1010|257"}, {2, 3, "ç", "Ç|170|352"}, {3, 4, "Ç", "Ç|240|447"},
        {1, 2, "J", "J|108|257"},   {1, 2, "L", "L|108|257"}, {1, 2, "P", "P|106|257"},
        {1, 2, "S", "S|103|257"},   {1, 2, "T", "T|107|257"}, {1, 2, "V", "V|103|257"},
        {1, 2, "X", "X|103|257"},   {1, 2, "Y", "Y|103|257"}, {1, 2, "Z", "Z|103|257"},
        {1, 2, "E", "E|100|257"},   {2, 5, "Ã", "Ã|310|352"}, {3, 1, "o", "O|30|447"},
        {1, 1, "â", "Â|30|257"},
    };
    for (const auto& c : cases) {
        GameState g;
        mostrarLetra(g, c.row, c.column, c.letra);
        EXPECT_EQ(g.gListaLetrasDraw, TextList{c.entry})
            << c.letra << " at " << c.row << "," << c.column;
    }
}

// Entries are appended without a check for duplicates, so a caller that must show a cell once has
// to see to it. Rows run from 1 to 3 and columns from 1 to 15.
TEST(MostrarLetra, TheSameCellTwiceGivesTwoEntriesAndOffGridGivesNone) {
    GameState g;
    mostrarLetra(g, 2, 4, "R");
    mostrarLetra(g, 2, 4, "R");
    EXPECT_EQ(g.gListaLetrasDraw, (TextList{"R|240|352", "R|240|352"}));
    mostrarLetra(g, 0, 1, "R");
    mostrarLetra(g, 4, 1, "R");
    mostrarLetra(g, 1, 0, "R");
    mostrarLetra(g, 1, 16, "R");
    EXPECT_EQ(g.gListaLetrasDraw.size(), 2u);
}

TEST(DrawEntry, ReadsBackWhatIsWrittenAndRefusesBrokenEntries) {
    // The letter may take more than one byte, and a coordinate may be negative.
    const auto parsed = quadro::parseDrawEntry("Ç|170|-5");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->letra, "Ç");
    EXPECT_EQ(parsed->x, 170);
    EXPECT_EQ(parsed->y, -5);
    // Exactly three fields are needed, and both numbers must parse to their last character: the
    // space in "A|1 |2" is enough to refuse it.
    for (const char* bad : {"", "A", "A|1", "A|1|2|3", "A|x|2", "A|1|", "A||2", "A|1 |2"}) {
        EXPECT_FALSE(quadro::parseDrawEntry(bad)) << bad;
    }
}

}  // namespace
}  // namespace velmora
