#include <string>

#include "core/GameObject.h"
#include "core/TextFit.h"
#include "screens/BtnMenu.h"
#include "screens/Screens.h"

namespace velmora {

namespace {

constexpr int kSlots = 10;

// Reads the table every frame, so the list is always what the table holds now.
class PlacarLocal : public GameObject {
  public:
    static constexpr double kLeftColumn = 20;
    static constexpr double kRightColumn = 640;
    static constexpr double kColumnWidth = kRightColumn - kLeftColumn - 24;

    PlacarLocal(Context& c, double px, double py) : GameObject(c, "PlacarLocal", px, py) {}

    void onDraw(Canvas& canvas) override {
        ScoreTable& table = services().scores;
        canvas.setFont("font_game_over");
        canvas.setColor({246, 190, 40, 255});
        canvas.drawText(kLeftColumn, y + 200, "Placar Local. Melhores premiações:");
        canvas.setColor({255, 255, 255, 255});
        // A hand-edited or damaged table may have holes: only a table without any score is
        // empty.
        bool anyScore = false;
        for (int i = 1; i <= kSlots && !anyScore; ++i) anyScore = table.slot(i).score != 0;
        if (!anyScore) {
            canvas.drawText(kLeftColumn, y + 255, "Nenhuma pontuação encontrada.");
            return;
        }
        const double origin = y + 290;
        int rightRows = 0;
        for (int i = 1; i <= kSlots; ++i) {
            const ScoreSlot slot = table.slot(i);
            if (slot.score == 0) continue;
            const std::string row =
                std::to_string(i) + "° " + slot.name + "   R$ " + std::to_string(slot.score);
            // A row of wide letters would run into the other column: it is set smaller.
            if (i <= 5) {
                drawTextFitted(canvas, "font_game_over", kLeftColumn, origin + 56.0 * (i - 1), row,
                               kColumnWidth);
            } else {
                drawTextFitted(canvas, "font_game_over", kRightColumn, origin + 62.0 * rightRows,
                               row, kColumnWidth);
                ++rightRows;
            }
        }
    }
};

}  // namespace

void buildPlacarLocal(Context& ctx) {
    // Another copy of the game may have saved a score since this one last read the table.
    ctx.services.scores.reread();
    // Placed above the top edge: the list's origin, 290 below it, then sits near the top.
    spawn<PlacarLocal>(ctx, 0.0, -120.0);
    spawn<BtnMenu>(ctx, BtnMenu::kRestX, 600.0);
}

}  // namespace velmora
