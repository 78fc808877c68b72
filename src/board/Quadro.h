#pragma once

#include <optional>
#include <string>

#include "core/GameObject.h"

namespace velmora {

// The board's grid: rows 1 to 3 from the top, columns 1 to 15 from the left.
namespace quadro {

inline constexpr int kRows = 3;
inline constexpr int kColumns = 15;
inline constexpr int kColumnPitch = 70;

// Where a tile of that row and column (from 1) is placed; nullopt off the grid.
std::optional<int> tileX(int coluna);
std::optional<int> tileY(int linha);
// Top-left corner of a letter before its glyph offset.
std::optional<int> letterX(int coluna);
std::optional<int> letterY(int linha);

// One letter shown on the board, as kept in gListaLetrasDraw ("A|33|257").
struct DrawEntry {
    std::string letra;
    int x = 0;
    int y = 0;
};
std::string makeDrawEntry(const DrawEntry& entry);
// Nullopt for an entry that is not three pieces with whole numbers in the last two.
std::optional<DrawEntry> parseDrawEntry(const std::string& entry);

// The sprites stack: white tiles, the green highlight over them, the letters on top.
inline constexpr int kLayerBranco = 0;
inline constexpr int kLayerVerde = 1;
inline constexpr int kLayerText = 2;

}  // namespace quadro

// A white tile: one hidden or revealed cell of a word.
class Branco : public GameObject {
  public:
    Branco(Context& c, double px, double py);
    void onDraw(Canvas& canvas) override;

    // Turns over to show its letter from the given frame on (the board's show draws the
    // blank face swinging away over it); a tile shown by a lost game's reveal turns to a
    // face that says the letter was missed.
    void turnOver(long long fromFrame, bool missed);
    // The middle of the tile, about which it turns.
    double middleX() const;

  private:
    long long turnFrom_ = -1;
    bool missed_ = false;
};

// The green tile: the cell the answer-all mode asks for now.
class Verde : public GameObject {
  public:
    Verde(Context& c, double px, double py);
};

// "branco": the white tiles of row linha, numero of them (at most 15). Any other kind:
// the green tile in row linha at column numero counted from 0, replacing the old one.
void pintar_quadro(Context& ctx, int linha, int numero, const std::string& tipo);

// Queues the letter for drawing at row linha, column coluna (from 1), in upper case and
// with its glyph offset. Draws nothing itself.
void mostrarLetra(GameState& g, int linha, int coluna, const std::string& letra);

}  // namespace velmora
