/*
 * Writes the wheel screen's names, points and labels over panels drawn elsewhere. The points come
 * from the tickers in Shown, not from GameState, so a number can still be counting when the score
 * is already settled. drawPlayer serves both players' blocks, while the errors and spin-again
 * labels belong to the one-player game.
 */
#include "wheel/Hud.h"

#include <algorithm>

#include "core/TextFit.h"
#include "wheel/WheelLayout.h"

namespace velmora::hud {

namespace L = wheel_layout;

void drawPlayer(Canvas& canvas, double x, double y, const std::string& name,
                const PointsTicker& points) {
    constexpr const char* font = "font_responder_info";
    canvas.setColor(kNameColour);
    drawTextFitted(canvas, font, x + L::kTextInset, y + L::kNameDy, name,
                   L::kBlockW - 2 * L::kTextInset);
    canvas.setColor(points.falling() ? kFallColour : kPointsColour);
    const std::string shown = std::to_string(points.shown());
    canvas.drawText(x + L::kTextInset, y + L::kPointsDy, shown);
    if (const auto gain = points.gain()) {
        // Rises a little and fades, beside the number counting up to it.
        const double t = points.gainProgress();
        // Measured from the number shown in this frame, so the gain shifts right when the count
        // grows a digit.
        const double gap = canvas.textSize(font, shown).w + 18;
        canvas.setColor(kGainColour);
        canvas.drawTextScaled(x + L::kTextInset + gap, y + L::kPointsDy - 26 * t,
                              "+" + std::to_string(*gain), 1, 1, 1 - t * t);
    }
}

void drawWheelHud(Canvas& canvas, const GameState& g, const Shown& shown, int& labelWidth) {
    drawPlayer(canvas, L::kColumnX, L::kBlock1Y, g.gNome1, shown.pontos1);
    if (g.gJogadores == 2) return;
    canvas.setFont("font_responder_info");
    canvas.setColor(kErrosColour);
    canvas.drawText(L::kColumnX + L::kTextInset, L::kBlock2Y + L::kErrosDy, kErrosText);
    if (g.gRodaDenovo > 0) {
        if (labelWidth < 0) labelWidth = canvas.textSize("font_placar", kRodarDenovoText).w;
        canvas.setFont("font_placar");
        canvas.setColor(kLabelColour);
        canvas.drawText(L::kLabelRight - labelWidth, L::kLabelY, kRodarDenovoText);
    }
}

// 2 lives give 1 mark; more than 3 lives give 0, and a negative count still gives 3.
int errorMarks(int lives) {
    return std::clamp(3 - lives, 0, 3);
}

}  // namespace velmora::hud
