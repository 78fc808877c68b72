/*
 * Holds the font list in one static table and derives the names from it, so the two cannot drift
 * apart.
 */
#include "art/FontTable.h"

namespace velmora {

// Built at the first call and kept until the program ends, so callers may hold on to the
// reference.
const FontTable& gameFonts() {
    static const FontTable table = {
        {"font_responder_info", "DejaVuSans-Bold.ttf", 30},
        {"font_placar", "DejaVuSans-Bold.ttf", 26},
        {"font_quadro", "DejaVuSans-Bold.ttf", 68},
        {"font_quadro2", "DejaVuSans-Bold.ttf", 52},
        {"font_tecla", "DejaVuSans-Bold.ttf", 72},
        {"font_tecla2", "DejaVuSans-Bold.ttf", 56},
        {"font_game_over", "DejaVuSans.ttf", 34},
        {"font_titulo", "DejaVuSans-Bold.ttf", 64},
        {"font_botao", "DejaVuSans-Bold.ttf", 30},
        {"font_roda", "DejaVuSans-Bold.ttf", 20},
    };
    return table;
}

std::vector<std::string> fontNames() {
    std::vector<std::string> out;
    for (const auto& f : gameFonts()) out.push_back(f.name);
    return out;
}

}  // namespace velmora
