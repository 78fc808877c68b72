/*
 * Shows a sprite, a turn plate or both for a set number of frames. One countdown drives it all:
 * show fills it and step runs it down. Drawing works out size and opacity from what is left.
 */
#include "wheel/Banner.h"

#include <algorithm>

#include "core/TextFit.h"
#include "wheel/WheelLayout.h"

namespace velmora {

namespace L = wheel_layout;

namespace {
constexpr int kSwell = 9;
constexpr int kFade = 8;
constexpr double kBannerY = L::kWheelY + 22;
constexpr double kTagY = kBannerY + 96;
constexpr double kTagTextWidth = 410;
constexpr Color kTagInk{34, 30, 36, 255};
}  // namespace

std::string turnOf(const std::string& player) {
    return "Vez de " + player;
}

void Banner::show(std::string sprite, std::string player, int frames) {
    sprite_ = std::move(sprite);
    player_ = std::move(player);
    // Zero or a negative count still becomes one frame.
    frames_ = std::max(1, frames);
    left_ = frames_;
}

void Banner::hurry() {
    // The minimum keeps a banner already fading, or finished, from being prolonged.
    left_ = std::min(left_, kFade);
}

void Banner::step() {
    if (left_ > 0) --left_;
}

double Banner::scale() const {
    // Over the mark a little, then back to its size.
    const int age = frames_ - left_;
    if (age < kSwell) return 0.6 + 0.5 * age / kSwell;
    // Age 9 gives 1.1, age 11 gives 1.05 and age 13 rests at 1.
    if (age < kSwell + 4) return 1.1 - 0.1 * (age - kSwell) / 4.0;
    return 1.0;
}

double Banner::alpha() const {
    // With 4 frames left this gives 0.5.
    return left_ >= kFade ? 1.0 : static_cast<double>(left_) / kFade;
}

void Banner::draw(Canvas& canvas) const {
    if (!active()) return;
    const double s = scale(), a = alpha();
    const bool alone = sprite_.empty();
    if (!alone) canvas.drawSpriteScaled(sprite_, L::kWheelX, kBannerY, s, s, a);
    if (player_.empty()) return;
    const double y = alone ? kBannerY : kTagY;
    canvas.drawSpriteScaled("spr_faixa_vez", L::kWheelX, y, s, s, a);
    // The name is written once the plate has swollen to its size.
    if (frames_ - left_ < kSwell) return;
    canvas.setColor(kTagInk);
    const std::string text = turnOf(player_);
    const double h = canvas.textSize("font_responder_info", text).h;
    // The limit follows the plate's scale as it settles, 451 wide at 1.1.
    drawTextCentred(canvas, "font_responder_info", L::kWheelX, y - h / 2, text, kTagTextWidth * s,
                    a);
}

}  // namespace velmora
