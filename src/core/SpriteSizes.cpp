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
    Entry{"spr_branco", {66, 90, 0, 0}},
    Entry{"spr_verde", {66, 90, 0, 0}},
    Entry{"spr_tecla", {92, 102, 0, 0}},
    Entry{"spr_tecla_usada", {92, 102, 0, 0}},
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
