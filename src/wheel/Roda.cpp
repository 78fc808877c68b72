#include "wheel/Roda.h"

#include "wheel/WheelLayout.h"

namespace velmora {

Roda::Roda(Context& c, double px, double py) : GameObject(c, "Roda", px, py) {
    setSprite("spr_roda");
}

void Roda::onStep() {
    const auto value = spin_.update();
    angle = spin_.angleDegrees();
    // The wheel rests where it stopped, for the rest of the game.
    if (value) g().gAnguloRoda = spin_.angle;
    if (value && onResult) onResult(*value);
}

void Roda::onDraw(Canvas& canvas) {
    canvas.drawSprite(sprite, x, y, alpha, angle);
    canvas.drawSprite("spr_ponteiro", wheel_layout::kPointerX, wheel_layout::kPointerY);
    // A new player cannot guess that the whole screen is the wheel's handle.
    if (!spin_.spinning && spin_.liberado) {
        canvas.setFont("font_responder_info");
        canvas.setColor({226, 230, 244, 255});
        canvas.drawText(wheel_layout::kColumnX + 10, wheel_layout::kHintY, "\u2190 Deslize o dedo");
        canvas.drawText(wheel_layout::kColumnX + 10, wheel_layout::kHintY + 40,
                        "para girar a roda");
    }
}

void Roda::restAt(MicroDegrees at) {
    spin_.angle = at;
    spin_.rotateForce = 0;
    spin_.spinning = false;
    angle = spin_.angleDegrees();
}

void Roda::fields(Fields& out) const {
    const auto stop = spin_.stopPosition();
    out.emplace_back("angle", spin_.angleDegrees());
    out.emplace_back("rotateForce", spin_.forceDegrees());
    out.emplace_back("spinning", static_cast<long long>(spin_.spinning));
    out.emplace_back("result", static_cast<long long>(spin_.result));
    out.emplace_back("liberado", static_cast<long long>(spin_.liberado));
    out.emplace_back("stopPosition", stop ? FieldValue(*stop) : FieldValue(nullptr));
}

}  // namespace velmora
