#include "wheel/Roda.h"

#include <algorithm>
#include <cmath>

#include "core/Effects.h"
#include "wheel/WheelLayout.h"

namespace velmora {

namespace L = wheel_layout;

namespace {

// The band under the pointer is lit once the wheel turns slower than this, a degree and
// a half a frame: the last half second or so of a spin.
constexpr MicroDegrees kLightFrom = 1'500'000;
// After the stop the light blinks this many frames, then stays.
constexpr long long kBlinkFrames = 40;
constexpr long long kBlinkHalf = 5;
constexpr int kTokenFrames = 40;

double bandMiddle(std::size_t band) {
    return (bandStartDegrees(band) + bandEndDegrees(band)) / 2;
}

}  // namespace

Roda::Roda(Context& c, double px, double py) : GameObject(c, "Roda", px, py) {
    setSprite("spr_roda");
    // Over the screen's other pieces, for the banner and the paper; none lies on the wheel.
    layer = 1;
}

void Roda::onEntry() {
    spin_.throwFactor = drawThrowFactor(services().throws);
}

void Roda::onStep() {
    const MicroDegrees before = spin_.angle;
    const bool moves = spin_.rotateForce > 0 && spin_.liberado;
    if (moves && !spin_.spinning) {
        // A new throw: the last stop's light and banner give way to it.
        litBand_.reset();
        banner_.hurry();
    }
    const auto value = spin_.update();
    angle = spin_.angleDegrees();
    stepFlap(before, moves);
    stepLight(value);
    banner_.step();
    confetti_.step();
    if (token_ && ctx.stage.frame() - token_->from >= kTokenFrames) token_.reset();
    if (value) {
        // The wheel rests where it stopped, for the rest of the game, and the hand that
        // throws it next is a new one.
        g().gAnguloRoda = spin_.angle;
        spin_.throwFactor = drawThrowFactor(services().throws);
        playEffect(ctx, sound::kParada);
    }
    if (value && onResult) onResult(*value);
}

void Roda::stepFlap(MicroDegrees before, bool moved) {
    // The drawn wheel does not move when the angle folds back to 0 past a full turn.
    const MicroDegrees from = before > kFullTurn ? before - kFullTurn : before;
    if (moved && pegsPassed(from, spin_.angle) > 0) {
        playEffect(ctx, sound::kTique, kTickPriority);
        // The rim runs right to left under the pointer: the pegs push its tip to the left,
        // harder the faster they come.
        const double speed = static_cast<double>(spin_.angle - from) / kMicroPerDegree;
        flap_ = -std::min(26.0, 9.0 + 1.2 * speed);
        return;
    }
    flap_ *= 0.6;
    if (std::abs(flap_) < 0.05) flap_ = 0;
}

void Roda::stepLight(const std::optional<int>& stopped) {
    if (stopped && spin_.stopAngle) {
        litBand_ = sectorIndexAt(*spin_.stopAngle);
        stopFrame_ = ctx.stage.frame();
    } else if (spin_.spinning && spin_.rotateForce <= kLightFrom) {
        litBand_ = sectorIndexAt(lookupAngle(spin_.angle));
        stopFrame_ = -1;
    }
}

void Roda::onDraw(Canvas& canvas) {
    canvas.drawSprite(sprite, x, y, alpha, angle);
    // A ring looks the same at any turn: drawn unturned, its soft edges hide the steps
    // that turning the wheel leaves along its circles.
    canvas.drawSprite("spr_roda_aro", x, y);
    drawLight(canvas);
    canvas.drawSprite("spr_ponteiro", L::kPointerX, L::kPointerY, 1.0, flap_);
    // A new player cannot guess that the whole screen is the wheel's handle.
    if (!spin_.spinning && spin_.liberado) {
        canvas.setFont("font_responder_info");
        canvas.setColor({226, 230, 244, 255});
        canvas.drawText(L::kColumnX + 10, L::kHintY, "\u2190 Deslize o dedo");
        canvas.drawText(L::kColumnX + 10, L::kHintY + 40, "para girar a roda");
    }
    drawToken(canvas);
    banner_.draw(canvas);
    confetti_.draw(canvas);
}

void Roda::drawLight(Canvas& canvas) const {
    if (!litBand_) return;
    if (stopFrame_ >= 0) {
        const long long since = ctx.stage.frame() - stopFrame_;
        if (since < kBlinkFrames && (since / kBlinkHalf) % 2 == 1) return;
    }
    const std::size_t band = *litBand_;
    canvas.drawSprite("spr_roda_luz" + std::to_string(band + 1), x, y, 1.0,
                      angle - bandMiddle(band));
}

void Roda::drawToken(Canvas& canvas) const {
    if (!token_) return;
    const double t = static_cast<double>(ctx.stage.frame() - token_->from) / kTokenFrames;
    const double rise = 1 - (1 - t) * (1 - t);
    canvas.drawSprite("spr_rodinha", token_->x, token_->y - 110 * rise, 1 - t, 540 * t);
}

void Roda::restAt(MicroDegrees at) {
    spin_.angle = at;
    spin_.rotateForce = 0;
    spin_.spinning = false;
    angle = spin_.angleDegrees();
    litBand_.reset();
    flap_ = 0;
}

void Roda::showLoss(int value, const std::string& player, int frames) {
    banner_.show(value < 0 ? "spr_faixa_perde" : "spr_faixa_passa", player, frames);
}

void Roda::showTurn(const std::string& player) {
    banner_.show("", player, 60);
}

void Roda::tokenLeaves(double fromX, double fromY) {
    token_ = Flight{fromX, fromY, ctx.stage.frame()};
}

void Roda::celebrate() {
    confetti_.start(static_cast<std::uint32_t>(ctx.stage.frame()) + 7u);
    playEffect(ctx, sound::kVitoria);
}

void Roda::fields(Fields& out) const {
    const auto stop = spin_.stopPosition();
    out.emplace_back("angle", spin_.angleDegrees());
    out.emplace_back("rotateForce", spin_.forceDegrees());
    out.emplace_back("spinning", static_cast<long long>(spin_.spinning));
    out.emplace_back("result", static_cast<long long>(spin_.result));
    out.emplace_back("liberado", static_cast<long long>(spin_.liberado));
    out.emplace_back("stopPosition", stop ? FieldValue(*stop) : FieldValue(nullptr));
    out.emplace_back("throwFactor", static_cast<double>(spin_.throwFactor) / kWholeThrow);
}

}  // namespace velmora
