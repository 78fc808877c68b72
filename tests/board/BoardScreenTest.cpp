// The board screen as the player meets it: what each entry builds, what is drawn every
// frame, and the keyboard under its labels.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/ObjectLookup.h"
#include "art/FontTable.h"
#include "art/ScreenLook.h"
#include "art/SpriteArt.h"
#include "board/AnswerAll.h"
#include "platform/sdl/Offscreen.h"
#include "support/BoardFixture.h"
#include "support/RecordingCanvas.h"

namespace velmora {
namespace {

using testing::BoardGame;
using testing::BoardRound;
using testing::Harness;
using testing::setRound;

using testing::DrawnText;
using testing::same;

std::vector<DrawnText> drawnBoard(BoardGame& game) {
    return testing::drawnTexts(game.stage(), 10, 20);
}

TEST(BoardEntry, AnInterstitialInEveryFourthRoundShownNinetyFramesLater) {
    for (int rodada : {0, 1, 3, 4, 5, 8, 12, 13}) {
        BoardGame game;
        setRound(game.state(), {{"UVA"}, "Fruta", rodada});
        game.stage().gotoScreen("responder");
        game.frames(1);
        const bool due = rodada % 4 == 0;
        EXPECT_EQ(Harness::count(game.takeNew(), "\"event\":\"ad_load\""), due ? 1 : 0) << rodada;
        game.frames(89);
        EXPECT_EQ(Harness::count(game.takeNew(), "\"event\":\"ad_show\""), 0) << rodada;
        game.frames(1);
        EXPECT_EQ(Harness::count(game.takeNew(), "\"event\":\"ad_show\""), due ? 1 : 0) << rodada;
    }
}

TEST(BoardEntry, ATurnEndedBeforeNinetyFramesShowsNoInterstitial) {
    BoardGame game;
    game.open({{"UVA", "KIWI", "FIGO"}});
    game.press("u");
    ASSERT_GT(game.framesUntilLeaving(), 0);
    game.frames(100);
    EXPECT_EQ(Harness::count(game.events(), "\"event\":\"ad_show\""), 0);
}

TEST(BoardEntry, TilesFollowTheRoundsBandAndCountCharacters) {
    struct Case {
        int rodada;
        std::vector<int> tilesPerRow;
    };
    // MAÇÃ is four tiles, not six bytes' worth.
    const Case cases[] = {{0, {4, 3, 6}}, {4, {4, 3, 6}}, {5, {4, 3}}, {9, {4, 3}}, {10, {4}}};
    for (const auto& c : cases) {
        BoardGame game;
        game.open({{"MAÇÃ", "PÃO", "AÇÚCAR"}, "Alimentos", c.rodada});
        std::map<double, int> perRow;
        for (Object* o : game.stage().all("Branco")) ++perRow[o->y];
        std::vector<int> counts;
        for (auto [y, n] : perRow) counts.push_back(n);
        EXPECT_EQ(counts, c.tilesPerRow) << c.rodada;
        EXPECT_EQ(game.count("Verde"), 0);
    }
}

TEST(BoardEntry, ReEntryMarksUsedKeysAndShowsTheLettersAgainOverNewTiles) {
    BoardGame game;
    game.open({{"UVA", "KIWI", "FIGO"}, "Fruta", 1, 1, 100});
    game.press("i");
    ASSERT_GT(game.framesUntilLeaving(), 0);
    game.enter(200);
    game.press("z");
    ASSERT_GT(game.framesUntilLeaving(), 0);
    game.state().gContaLetra = 9;
    game.enter(300);
    EXPECT_EQ(game.state().gContaLetra, 0);
    EXPECT_EQ(game.count("Branco"), 11);
    std::set<std::string> used;
    for (Object* o : game.stage().all("Tecla")) {
        auto* key = dynamic_cast<Tecla*>(o);
        if (key->used()) used.insert(key->letter());
    }
    EXPECT_EQ(used, (std::set<std::string>{"i", "z"}));
    int letters = 0;
    for (const auto& t : drawnBoard(game)) letters += t.font == "font_quadro";
    EXPECT_EQ(letters, 3);
}

TEST(BoardScreen, TheKeyboardHasOneKeyPerLetterFoundByItsLetter) {
    BoardGame game;
    game.open({{"UVA"}});
    std::string letters;
    for (Object* o : game.stage().all("Tecla")) letters += dynamic_cast<Tecla*>(o)->letter();
    EXPECT_EQ(letters, "abcdefghijklmnopqrstuvwyxz");
    for (const char* name : {"Tecla:a", "Tecla:w", "Tecla:z"}) {
        Object* key = findByName(game.stage(), name);
        ASSERT_NE(key, nullptr) << name;
        EXPECT_EQ(dynamic_cast<Tecla*>(key)->letter(), std::string(name).substr(6));
    }
}

TEST(BoardScreen, LettersAreDrawnBlackAtTheirEntriesAndWInItsOwnFont) {
    BoardGame game;
    game.open({{"KIWI", "UVA", "FIGO"}, "Fruta", 0, 1, 100});
    game.state().gListaLetrasDraw.push_back("broken entry");
    game.press("w");
    std::vector<DrawnText> board;
    for (const auto& t : drawnBoard(game)) {
        if (t.font.rfind("font_quadro", 0) == 0) board.push_back(t);
    }
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].font, "font_quadro2");
    EXPECT_EQ(board[0].text, "W");
    EXPECT_EQ(board[0].x, 171);
    EXPECT_EQ(board[0].y, 277);
    EXPECT_TRUE(same(board[0].color, {0, 0, 0, 255}));
    mostrarLetra(game.state(), 2, 2, "V");
    board.clear();
    for (const auto& t : drawnBoard(game)) {
        if (t.font == "font_quadro") board.push_back(t);
    }
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].text, "V");
    EXPECT_EQ(board[0].x, 103);
}

TEST(BoardScreen, TheHintLineFollowsTheStateEveryFrame) {
    struct Case {
        int jogadores;
        int ativo;
        int valor;
        long long p1;
        long long p2;
        const char* line;
    };
    const Case cases[] = {
        {1, 1, 300, 0, 0, "Dica: País  valendo: 300  jogador 1: 0"},
        {2, 2, 1000, 450, 12300, "Dica: País  valendo: 1000  jogador 2: 12300"},
        {2, 1, 100, 450, 12300, "Dica: País  valendo: 100  jogador 1: 450"},
    };
    for (const auto& c : cases) {
        BoardGame game;
        setRound(game.state(), {{"PERU", "CHILE", "CUBA"}, "País", 0, c.jogadores, c.valor});
        game.state().gJogadorAtivo = c.ativo;
        game.state().gPontos1 = c.p1;
        game.state().gPontos2 = c.p2;
        game.enter();
        int found = 0;
        for (const auto& t : drawnBoard(game)) {
            if (t.text != c.line) continue;
            ++found;
            EXPECT_EQ(t.font, "font_responder_info");
            EXPECT_TRUE(same(t.color, {0, 0, 0, 255}));
        }
        EXPECT_EQ(found, 1) << c.line;
    }
    // A hit shows the new points on the very next frame drawn.
    {
        BoardGame game;
        setRound(game.state(), {{"PERU", "CHILE", "CUBA"}, "País", 0, 1, 200});
        game.enter();
        game.press("u");
        int found = 0;
        for (const auto& t : drawnBoard(game))
            found += t.text == "Dica: País  valendo: 200  jogador 1: 400";
        EXPECT_EQ(found, 1);
    }
    // A miss in a two-player game shows the other player at once, before the visit ends.
    BoardGame game;
    setRound(game.state(), {{"PERU", "CHILE", "CUBA"}, "País", 0, 2, 600});
    game.state().gPontos2 = 80;
    game.enter();
    game.press("z");
    EXPECT_EQ(hintLine(game.state()), "Dica: País  valendo: 600  jogador 2: 80");
    game.press("z");
    ASSERT_EQ(game.screen(), "responder");
    game.state().gLista.clear();
    EXPECT_EQ(hintLine(game.state()), "Dica:   valendo: 600  jogador 2: 80");
}

TEST(BoardScreen, KeyLabelsStandAtTheirPlacesInDarkGrey) {
    BoardGame game;
    game.open({{"UVA"}});
    std::vector<DrawnText> labels;
    for (const auto& t : drawnBoard(game)) {
        if (t.font.rfind("font_tecla", 0) == 0) labels.push_back(t);
    }
    const std::string order = "ABCDEFGHIJKLMNOPQRSTUVWYXZ";
    const int xs[] = {11, 106, 202, 303, 401, 501, 596, 698, 820, 900, 990,  1100, 1185,
                      11, 106, 205, 298, 401, 505, 607, 699, 802, 892, 1000, 1100, 1198};
    ASSERT_EQ(labels.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string letter(1, order[i]);
        EXPECT_EQ(labels[i].text, letter);
        EXPECT_EQ(labels[i].x, xs[i]) << letter;
        EXPECT_EQ(labels[i].y, letter == "W" ? 120 : (i < 13 ? -5 : 108)) << letter;
        EXPECT_EQ(labels[i].font, letter == "W" ? "font_tecla2" : "font_tecla") << letter;
        EXPECT_TRUE(same(labels[i].color, {51, 51, 51, 255})) << letter;
    }
}

TEST(BoardScreen, EveryLabelIsDrawnOnTopOfItsOwnKey) {
    BoardGame game;
    game.open({{"UVA"}});
    Offscreen screen(VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics);
    ASSERT_TRUE(screen.ok()) << SDL_GetError();
    screen.canvas().beginFrame(backgroundOf("responder"));
    game.stage().draw(screen.canvas());
    screen.canvas().endFrame();
    screen.present();

    for (const auto& label : keyLabels()) {
        const std::string letter = text::upper(label.letra);
        Tecla* key = findTecla(game.stage(), std::string(label.letra));
        ASSERT_NE(key, nullptr);
        const Size box = screen.canvas().textSize(std::string(label.font), letter);
        int ink = 0, outside = 0;
        for (int y = label.y; y < label.y + box.h; ++y) {
            for (int x = label.x; x < label.x + box.w; ++x) {
                const SDL_Color c = screen.pixel(x, y);
                const bool labelInk =
                    std::abs(c.r - 51) < 8 && std::abs(c.g - 51) < 8 && std::abs(c.b - 51) < 8;
                if (!labelInk) continue;
                ++ink;
                outside += !key->contains(x + 0.5, y + 0.5);
            }
        }
        EXPECT_GT(ink, 150) << letter << " is not drawn, or lies under its key";
        EXPECT_EQ(outside, 0) << letter << " spills off its key";
    }
}

TEST(BoardScreen, TheStopButtonAsksAndEndsTheGameOnlyOnYes) {
    BoardGame game;
    game.open({{"UVA", "KIWI", "FIGO"}, "Fruta", 0, 1, 500});
    game.state().gPontos1 = 700;
    game.answer("no");
    game.click("BtnParar");
    EXPECT_EQ(game.screen(), "responder");
    EXPECT_EQ(Harness::count(game.takeNew(), "\"text\":\"Quer mesmo parar?\""), 1);
    game.press("u");
    EXPECT_EQ(game.state().gPontos1, 1200);
    game.answer("yes");
    game.click("BtnParar");
    EXPECT_EQ(game.screen(), "game_over");
    EXPECT_EQ(game.state().gPontos1, 1200);
}

TEST(BoardScreen, AnEmptyOrShortRoundNeverCrashesAndMovesOn) {
    struct Case {
        const char* what;
        TextList lista;
        TextList respostas;
        int total;
    };
    const Case cases[] = {
        {"nothing drawn", {}, {}, 0},
        {"one word in a round of three", {"UVA", "Fruta", "2"}, {"UVA"}, 3},
        {"answers shorter than words", {"UVA", "Fruta", "2", "KIWI"}, {"U"}, 7},
        {"a word without an answer", {"UVA", "Fruta", "2", "KIWI", "FIGO"}, {}, 11},
    };
    for (const auto& c : cases) {
        BoardGame game;
        setRound(game.state(), {{}, "", 0, 1, 100});
        game.state().gLista = c.lista;
        game.state().gListaResposta = c.respostas;
        game.state().gTotalLetras = c.total;
        game.state().gListaLetrasDraw.assign(8, "U|30|257");
        game.enter();
        drawnBoard(game);
        if (game.find("BtnResponder")) game.pressAnswerButton();
        for (const char* key : {"u", "k", "q"}) game.press(key);
        EXPECT_GT(game.framesUntilLeaving(), 0) << c.what;
        EXPECT_NE(game.screen(), "responder") << c.what;
    }
}

TEST(RoundEnd, ARoundWithoutLettersCountsAsCompleteInsteadOfDividingByZero) {
    BoardGame game;
    setRound(game.state(), {{}, "", 0, 1, 100});
    game.state().gLista.clear();
    game.enter();
    EXPECT_EQ(game.count("BtnResponder"), 0);
    game.press("a");
    EXPECT_EQ(game.state().lives, 2);
    ASSERT_GT(game.framesUntilLeaving(), 0);
    EXPECT_EQ(Harness::count(game.takeNew(), "Parabéns. Você acertou!"), 1);
    EXPECT_EQ(game.state().gRodada, 1);
}

}  // namespace
}  // namespace velmora
