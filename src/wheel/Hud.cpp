#include "wheel/Hud.h"

#include <algorithm>

#include "wheel/WheelLayout.h"

namespace velmora::hud {

namespace L = wheel_layout;

void drawPlayer(Canvas& canvas, double x, double y, const std::string& name, long long points) {
    canvas.setFont("font_responder_info");
    canvas.setColor(kNameColour);
    canvas.drawText(x + L::kTextInset, y + L::kNameDy, name);
    canvas.setColor(kPointsColour);
    canvas.drawText(x + L::kTextInset, y + L::kPointsDy, std::to_string(points));
}

void drawWheelHud(Canvas& canvas, const GameState& g, int& labelWidth) {
    drawPlayer(canvas, L::kColumnX, L::kBlock1Y, g.gNome1, g.gPontos1);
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

int errorMarks(int lives) {
    return std::clamp(3 - lives, 0, 3);
}

}  // namespace velmora::hud
