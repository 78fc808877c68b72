// The soak's checks must see what they look for: a game on the wheel screen passes them,
// and each kind of damage to its state is named.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Invariants.h"
#include "board/Quadro.h"
#include "board/RoundWords.h"
#include "core/Text.h"
#include "support/Harness.h"

namespace velmora::soak {
namespace {

using velmora::testing::Harness;

// A one-player game on the wheel screen with its first round drawn.
std::unique_ptr<Harness> gameOnTheWheel() {
    auto game = std::make_unique<Harness>();
    game->frames(2);
    game->click("BtnJogar");
    game->answer("Ana");
    game->click("Btn1Jogador");
    EXPECT_TRUE(game->until("jogo", 300));
    return game;
}

// Reveals the first letter of row 1 as the letter check does: a "*" and its draw entry.
void revealFirstCell(GameState& g) {
    revealCell(g.gListaResposta[0], 0);
    mostrarLetra(g, 1, 1, text::characters(text::upper(g.gLista[0]))[0]);
    g.gContaTotalLetrasAcertadas = 1;
}

TEST(SoakInvariants, AGameInPlayPassesAndEachDamageIsNamed) {
    const struct {
        const char* named;
        std::function<void(Harness&)> damage;
    } cases[] = {
        {"points below 0", [](Harness& h) { h.state().gPontos1 = -100; }},
        {"lives", [](Harness& h) { h.state().lives = -2; }},
        {"lives", [](Harness& h) { h.state().lives = 4; }},
        {"gRodaDenovo", [](Harness& h) { h.state().gRodaDenovo = 3; }},
        {"gJogadorAtivo", [](Harness& h) { h.state().gJogadorAtivo = 2; }},
        {"gTotalLetras", [](Harness& h) { h.state().gTotalLetras += 1; }},
        {"gContaTotalLetrasAcertadas",
         [](Harness& h) { h.state().gContaTotalLetrasAcertadas = h.state().gTotalLetras + 1; }},
        {"cells",
         [](Harness& h) {
             std::string& answer = h.state().gListaResposta[0];
             answer = "*" + answer.substr(1);
         }},
        {"cells", [](Harness& h) { mostrarLetra(h.state(), 1, 1, "A"); }},
        {"cells",
         [](Harness& h) {
             revealFirstCell(h.state());
             h.state().gListaLetrasDraw.back() += "0";
         }},
        {"gLista holds", [](Harness& h) { h.state().gLista.pop_back(); }},
        {"without its controller", [](Harness& h) { h.stage().remove(*h.find("Controll")); }},
        {"timer", [](Harness& h) { h.stage().setTimer(*h.find("Controll"), "x", 5000); }},
        {"name", [](Harness& h) { h.state().gNome1 = "Ana\nBia"; }},
        {"name", [](Harness& h) { h.state().gNome2 = std::string(16, 'x'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        auto game = gameOnTheWheel();
        ASSERT_EQ(brokenInvariant(game->state(), game->stage(), game->services().scores),
                  std::nullopt);
        c.damage(*game);
        const auto broken = brokenInvariant(game->state(), game->stage(), game->services().scores);
        ASSERT_TRUE(broken.has_value());
        EXPECT_NE(broken->find(c.named), std::string::npos) << *broken;
    }
}

TEST(SoakInvariants, FoundCellsAndALostBoardShownWholePass) {
    auto game = gameOnTheWheel();
    GameState& g = game->state();
    revealFirstCell(g);
    EXPECT_EQ(brokenInvariant(g, game->stage(), game->services().scores), std::nullopt);

    // Lost: before the reveal only the found cells are shown, afterwards every cell.
    g.lives = -1;
    EXPECT_EQ(brokenInvariant(g, game->stage(), game->services().scores), std::nullopt);
    g.gListaLetrasDraw.clear();
    for (int row = 1; row <= 3; ++row) {
        const std::string& word = g.gLista[static_cast<std::size_t>(row == 1 ? 0 : row + 1)];
        const auto own = text::characters(text::upper(word));
        for (std::size_t i = 0; i < own.size(); ++i) {
            mostrarLetra(g, row, static_cast<int>(i) + 1, own[i]);
        }
    }
    EXPECT_EQ(brokenInvariant(g, game->stage(), game->services().scores), std::nullopt);
}

}  // namespace
}  // namespace velmora::soak
