#include "core/SpriteSizes.h"

#include <array>
#include <utility>

namespace velmora {

namespace {

struct Entry {
    std::string_view name;
    SpriteSize size;
};

constexpr std::array kSprites{
    Entry{"spr_btn_jogar", {320, 96, 0, 0}},
    Entry{"spr_btn_placar", {320, 96, 0, 0}},
    Entry{"spr_btn_sair", {320, 96, 0, 0}},
    Entry{"spr_btn_1jogador", {380, 120, 0, 0}},
    Entry{"spr_btn_2jogadores", {380, 120, 0, 0}},
    Entry{"spr_btn_salvar", {290, 84, 0, 0}},
    Entry{"spr_btn_menu", {290, 84, 0, 0}},
    Entry{"spr_btn_parar", {170, 66, 0, 0}},
    Entry{"spr_btn_responder", {300, 76, 0, 0}},
    Entry{"spr_som_ativo", {96, 96, 0, 0}},
    Entry{"spr_som_des", {96, 96, 0, 0}},
    Entry{"spr_google_services_entrar", {220, 84, 0, 0}},
    Entry{"spr_google_services_sair", {220, 84, 0, 0}},
    Entry{"spr_roda", {620, 620, 310, 310}},
    Entry{"spr_ponteiro", {56, 70, 28, 0}},
    Entry{"spr_rodinha", {52, 52, 26, 26}},
    Entry{"spr_arrow", {48, 40, 0, 0}},
    Entry{"spr_box_jogador2", {380, 110, 0, 0}},
    Entry{"spr_erro", {44, 44, 0, 0}},
    // A tile is placed by the rules' point, a little right of and below its corner, so
    // that the letters placed by the same rules stand in its middle.
    Entry{"spr_branco", {64, 88, 5, 3}},
    Entry{"spr_verde", {64, 88, 5, 3}},
    Entry{"spr_tecla", {92, 102, 0, 0}},
    Entry{"spr_tecla_usada", {92, 102, 0, 0}},
    // Drawn in their stead, the rules' sprites staying what the game says they are: a
    // tile of a lost board shown, keys of the top row as tabs, the key of a miss.
    Entry{"spr_branco_perdido", {64, 88, 5, 3}},
    Entry{"spr_branco_verso", {64, 88, 5, 3}},
    Entry{"spr_tecla_erro", {92, 102, 0, 0}},
    Entry{"spr_tecla_aba", {92, 102, 0, 0}},
    Entry{"spr_tecla_aba_usada", {92, 102, 0, 0}},
    Entry{"spr_tecla_aba_erro", {92, 102, 0, 0}},
    // The wheel's soft rim, drawn over it unturned: a ring looks the same at any turn.
    Entry{"spr_roda_aro", {624, 624, 312, 312}},
    // The light of each band, pointing up from the wheel's centre, turned onto its band.
    Entry{"spr_roda_luz1", {104, 310, 52, 310}},
    Entry{"spr_roda_luz2", {104, 310, 52, 310}},
    Entry{"spr_roda_luz3", {104, 310, 52, 310}},
    Entry{"spr_roda_luz4", {104, 310, 52, 310}},
    Entry{"spr_roda_luz5", {104, 310, 52, 310}},
    Entry{"spr_roda_luz6", {104, 310, 52, 310}},
    Entry{"spr_roda_luz7", {104, 310, 52, 310}},
    Entry{"spr_roda_luz8", {104, 310, 52, 310}},
    Entry{"spr_roda_luz9", {104, 310, 52, 310}},
    Entry{"spr_roda_luz10", {104, 310, 52, 310}},
    Entry{"spr_roda_luz11", {104, 310, 52, 310}},
    Entry{"spr_roda_luz12", {104, 310, 52, 310}},
    Entry{"spr_roda_luz13", {104, 310, 52, 310}},
    Entry{"spr_roda_luz14", {104, 310, 52, 310}},
    Entry{"spr_roda_luz15", {104, 310, 52, 310}},
    Entry{"spr_roda_luz16", {104, 310, 52, 310}},
    Entry{"spr_roda_luz17", {104, 310, 52, 310}},
    Entry{"spr_roda_luz18", {104, 310, 52, 310}},
    Entry{"spr_roda_luz19", {104, 310, 52, 310}},
    Entry{"spr_roda_luz20", {104, 310, 52, 310}},
    Entry{"spr_roda_luz21", {104, 310, 52, 310}},
    Entry{"spr_roda_luz22", {104, 310, 52, 310}},
    Entry{"spr_roda_luz23", {104, 310, 52, 310}},
    Entry{"spr_roda_luz24", {104, 310, 52, 310}},
    // The banners over the wheel after a loss, and the name of the player whose turn it is.
    Entry{"spr_faixa_passa", {600, 124, 300, 62}},
    Entry{"spr_faixa_perde", {600, 124, 300, 62}},
    Entry{"spr_faixa_vez", {460, 64, 230, 32}},
    // The dialogs in the game's shapes: the panel's rounded ends and the buttons' plates.
    Entry{"spr_painel_topo", {828, 40, 0, 0}},
    Entry{"spr_painel_base", {828, 40, 0, 0}},
    Entry{"spr_dialogo_botao", {220, 66, 0, 0}},
    Entry{"spr_dialogo_botao_outro", {220, 66, 0, 0}},
    Entry{"spr_dialogo_botao_premido", {220, 66, 0, 0}},
    // The value at stake, large on the board for a moment, in its sector's colours.
    Entry{"spr_placa_100", {340, 190, 170, 95}},
    Entry{"spr_placa_200", {340, 190, 170, 95}},
    Entry{"spr_placa_300", {340, 190, 170, 95}},
    Entry{"spr_placa_400", {340, 190, 170, 95}},
    Entry{"spr_placa_500", {340, 190, 170, 95}},
    Entry{"spr_placa_600", {340, 190, 170, 95}},
    Entry{"spr_placa_700", {340, 190, 170, 95}},
    Entry{"spr_placa_800", {340, 190, 170, 95}},
    Entry{"spr_placa_900", {340, 190, 170, 95}},
    Entry{"spr_placa_1000", {340, 190, 170, 95}},
};

}  // namespace

SpriteSize spriteSize(std::string_view sprite) {
    for (const auto& entry : kSprites) {
        if (entry.name == sprite) return entry.size;
    }
    return {};
}

std::vector<std::string_view> spriteNames() {
    std::vector<std::string_view> names;
    for (const auto& entry : kSprites) names.push_back(entry.name);
    return names;
}

}  // namespace velmora
