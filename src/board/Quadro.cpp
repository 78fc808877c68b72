/*
 * Turns board cells into pixel positions, places the white and green tiles there, and records
 * shown letters as text entries. Tiles are spawned on the stage at once, but a letter only joins
 * gListaLetrasDraw; BoardShow later parses each new entry, finds the white tile under it and calls
 * turnOver. Positions off the grid come back as nullopt, which the painting functions turn into
 * doing nothing.
 */
#include "board/Quadro.h"

#include <array>
#include <string_view>

#include "core/SpriteSizes.h"
#include "core/Text.h"
#include "platform/WholeNumber.h"

namespace velmora {

namespace quadro {

namespace {

constexpr std::array<int, kRows> kTileY{255, 350, 445};
constexpr std::array<int, kRows> kLetterY{257, 352, 447};

struct GlyphOffset {
    std::string_view letra;
    int dx;
    int dy;
};

// Narrow and wide capitals sit off-centre in the board font; these put them back on
// their tiles. Accented capitals are left where they are.
constexpr GlyphOffset kOffsets[] = {
    {"A", 3, 0}, {"I", 18, 0}, {"J", 8, 0},  {"L", 8, 0}, {"M", -3, 0}, {"P", 6, 0}, {"S", 3, 0},
    {"T", 7, 0}, {"V", 3, 0},  {"W", 1, 20}, {"X", 3, 0}, {"Y", 3, 0},  {"Z", 3, 0},
};

bool onGrid(int linha) {
    return linha >= 1 && linha <= kRows;
}

}  // namespace

// Column 1 gives 31 and column 15 gives 31 + 70 * 14 = 1011.
std::optional<int> tileX(int coluna) {
    if (coluna < 1 || coluna > kColumns) return std::nullopt;
    return 31 + kColumnPitch * (coluna - 1);
}

std::optional<int> tileY(int linha) {
    if (!onGrid(linha)) return std::nullopt;
    return kTileY[static_cast<std::size_t>(linha - 1)];
}

std::optional<int> letterX(int coluna) {
    if (coluna < 1 || coluna > kColumns) return std::nullopt;
    return 30 + kColumnPitch * (coluna - 1);
}

std::optional<int> letterY(int linha) {
    if (!onGrid(linha)) return std::nullopt;
    return kLetterY[static_cast<std::size_t>(linha - 1)];
}

std::string makeDrawEntry(const DrawEntry& entry) {
    return entry.letra + "|" + std::to_string(entry.x) + "|" + std::to_string(entry.y);
}

std::optional<DrawEntry> parseDrawEntry(const std::string& entry) {
    const TextList pieces = Split(entry, "|", false);
    if (pieces.size() != 3) return std::nullopt;
    const auto x = wholeNumber<int>(pieces[1]);
    const auto y = wholeNumber<int>(pieces[2]);
    if (!x || !y) return std::nullopt;
    return DrawEntry{pieces[0], *x, *y};
}

}  // namespace quadro

Branco::Branco(Context& c, double px, double py) : GameObject(c, "Branco", px, py) {
    setSprite("spr_branco");
    layer = quadro::kLayerBranco;
}

void Branco::onDraw(Canvas& canvas) {
    // A cell a lost game shows turns to a face that says its letter was missed.
    const bool missed = missed_ && turnFrom_ >= 0 && ctx.stage.frame() >= turnFrom_;
    canvas.drawSprite(missed ? "spr_branco_perdido" : sprite, x, y, alpha, angle);
}

// Only records the turn: onDraw changes the face once the stage reaches fromFrame, and with missed
// false the usual sprite stays.
void Branco::turnOver(long long fromFrame, bool missed) {
    turnFrom_ = fromFrame;
    missed_ = missed;
}

// x marks the sprite's origin, so originX is taken off to reach the left edge before half the
// width is added.
double Branco::middleX() const {
    const SpriteSize size = spriteSize(sprite);
    return x - size.originX + size.w / 2;
}

Verde::Verde(Context& c, double px, double py) : GameObject(c, "Verde", px, py) {
    setSprite("spr_verde");
    layer = quadro::kLayerVerde;
}

void pintar_quadro(Context& ctx, int linha, int numero, const std::string& tipo) {
    const auto y = quadro::tileY(linha);
    if (tipo == "branco") {
        if (!y) return;
        // The cap keeps the unchecked dereference of tileX below valid; a numero of zero or less
        // places no tile.
        const int count = std::min(numero, quadro::kColumns);
        for (int coluna = 1; coluna <= count; ++coluna) {
            spawn<Branco>(ctx, *quadro::tileX(coluna), *y);
        }
        return;
    }
    // The old tile goes before the new place is checked, so a cell off the grid leaves no green
    // tile at all.
    ctx.stage.removeAll("Verde");
    const auto x = quadro::tileX(numero + 1);
    if (x && y) spawn<Verde>(ctx, *x, *y);
}

// An "I" for row 1, column 2 starts at 100, 257, gains 18 across and is stored as "I|118|257".
void mostrarLetra(GameState& g, int linha, int coluna, const std::string& letra) {
    const auto baseX = quadro::letterX(coluna);
    const auto baseY = quadro::letterY(linha);
    if (!baseX || !baseY) return;
    quadro::DrawEntry entry{text::upper(letra), *baseX, *baseY};
    for (const auto& offset : quadro::kOffsets) {
        if (entry.letra == offset.letra) {
            entry.x += offset.dx;
            entry.y += offset.dy;
            break;
        }
    }
    // answerOfferDue counts these entries and BoardShow turns tiles by them, so a cell's letter
    // should be queued only once.
    g.gListaLetrasDraw.push_back(quadro::makeDrawEntry(entry));
}

}  // namespace velmora
