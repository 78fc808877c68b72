#include "board/BoardShow.h"

#include <algorithm>
#include <cmath>

#include "board/RoundEnd.h"
#include "board/TileTurn.h"
#include "core/Effects.h"
#include "core/SectorLook.h"
#include "core/TextFit.h"

namespace velmora {

namespace {

// The letters of one pick must have turned before the board is left: the 15 frames after
// a hit, less the turn itself. A lost board's reveal has the 75 frames before game over.
constexpr double kHitWindow = kRoundEndAfterHit - 1 - tile_turn::kFrames;
constexpr double kRevealWindow = 40;
constexpr double kMostApart = 3;

// The value's moment: it swells in, stands over the board, then shrinks away toward the
// hint line where the value is written.
constexpr long long kValueSwell = 8;
constexpr long long kValueStand = 34;
constexpr long long kValueFrames = 54;
constexpr double kValueX = 640, kValueY = 395;
constexpr double kHintValueX = 330, kHintValueY = 684;

}  // namespace

void BoardShow::enter() {
    enteredAt_ = ctx_.stage.frame();
    turnFrom_.assign(ctx_.state.gListaLetrasDraw.size(), -1);
    turning_.clear();
}

void BoardShow::step() {
    const std::size_t now = ctx_.state.gListaLetrasDraw.size();
    if (now > turnFrom_.size()) turnNew(turnFrom_.size());
    const long long frame = ctx_.stage.frame();
    std::erase_if(turning_, [&](const Turning& t) { return frame - t.from >= tile_turn::kFrames; });
    // One flick a frame, however many tiles begin to turn in it.
    if (std::find(turnFrom_.begin(), turnFrom_.end(), frame) != turnFrom_.end()) {
        playEffect(ctx_, sound::kVirar, kTickPriority + 1);
    }
}

void BoardShow::turnNew(std::size_t from) {
    const TextList& letters = ctx_.state.gListaLetrasDraw;
    const std::size_t n = letters.size() - from;
    const bool reveal = ctx_.state.lives < 0;
    const double window = reveal ? kRevealWindow : kHitWindow;
    const double apart = n > 1 ? std::min(kMostApart, window / static_cast<double>(n - 1)) : 0;
    const long long frame = ctx_.stage.frame();
    turnFrom_.resize(letters.size(), -1);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = from + k;
        const auto letter = quadro::parseDrawEntry(letters[i]);
        Branco* tile = letter ? tileUnder(*letter) : nullptr;
        if (!tile) continue;
        turnFrom_[i] = frame + std::lround(static_cast<double>(k) * apart);
        turning_.push_back({tile->x, tile->y, tile->middleX(), turnFrom_[i]});
        tile->turnOver(turnFrom_[i], reveal);
    }
}

Branco* BoardShow::tileUnder(const quadro::DrawEntry& letter) const {
    // The glyph's middle lies well inside its tile, whatever its offset.
    const double px = letter.x + 20, py = letter.y + 40;
    for (Object* o : ctx_.stage.all("Branco")) {
        if (o->contains(px, py)) return dynamic_cast<Branco*>(o);
    }
    return nullptr;
}

void BoardShow::drawTurning(Canvas& canvas) const {
    const long long frame = ctx_.stage.frame();
    for (const Turning& t : turning_) {
        const double wide = tile_turn::blankWidth(frame - t.from);
        if (wide <= 0) continue;
        // Turned away from the light, the face darkens as it goes edge-on.
        const char* face = wide > 0.6 ? "spr_branco" : "spr_branco_verso";
        canvas.drawSpriteScaled(face, t.middle + (t.x - t.middle) * wide, t.y, wide, 1.0);
    }
}

void BoardShow::drawValue(Canvas& canvas) const {
    const int value = ctx_.state.gValorLetra;
    const long long age = ctx_.stage.frame() - enteredAt_;
    if (value < 100 || value > 1000 || value % 100 != 0 || age >= kValueFrames) return;
    double scale = 1, x = kValueX, y = kValueY, alpha = 1;
    if (age < kValueSwell) {
        scale = 0.5 + 0.65 * static_cast<double>(age) / kValueSwell;
    } else if (age < kValueSwell + 3) {
        scale = 1.15 - 0.05 * static_cast<double>(age - kValueSwell);
    } else if (age >= kValueStand) {
        const double t = static_cast<double>(age - kValueStand) / (kValueFrames - kValueStand);
        const double e = t * t;
        scale = 1 - 0.7 * e;
        x += (kHintValueX - kValueX) * e;
        y += (kHintValueY - kValueY) * e;
        alpha = 1 - t;
    }
    canvas.drawSpriteScaled("spr_placa_" + std::to_string(value), x, y, scale, scale, alpha);
    // The number set in steps of size, so a shrinking value is drawn from a few sizes of the
    // font rather than a new one every frame.
    const double size = std::max(0.25, std::round(scale * 1.9 * 16) / 16);
    const std::string number = std::to_string(value);
    canvas.setFont("font_titulo");
    canvas.setColor(sectorLook(value).ink);
    const Size measured = canvas.textSize("font_titulo", number);
    canvas.drawTextScaled(x - measured.w * size / 2, y - 8 * scale - measured.h * size / 2, number,
                          size, size, alpha);
}

}  // namespace velmora
