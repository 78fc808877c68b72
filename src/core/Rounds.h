#pragma once

#include <array>

namespace velmora {

// The round bands: three words in rounds 0 to 4, two in rounds 5 to 9, one from round 10.
// The round draw, the letter check and the board all follow them.
constexpr int wordsInRound(int gRodada) {
    return gRodada < 5 ? 3 : (gRodada < 10 ? 2 : 1);
}

// Where word k (row k, 1 to 3) stands in gLista: word 1 at 0, word 2 at 3, word 3 at 4.
constexpr int listaIndexOfRow(int row) {
    return row == 1 ? 0 : row + 1;
}

}  // namespace velmora
