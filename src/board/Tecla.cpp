#include "board/Tecla.h"

#include <cmath>

#include "board/LetterCheck.h"
#include "core/Effects.h"

namespace velmora {

namespace {

// The labels' places are the keyboard's own; the keys stand on a regular pitch that
// holds every label's glyph, narrow I and wide M alike.
constexpr std::array<KeyLabel, 26> kLabels{{
    {"a", 11, -5, "font_tecla"},    {"b", 106, -5, "font_tecla"},   {"c", 202, -5, "font_tecla"},
    {"d", 303, -5, "font_tecla"},   {"e", 401, -5, "font_tecla"},   {"f", 501, -5, "font_tecla"},
    {"g", 596, -5, "font_tecla"},   {"h", 698, -5, "font_tecla"},   {"i", 820, -5, "font_tecla"},
    {"j", 900, -5, "font_tecla"},   {"k", 990, -5, "font_tecla"},   {"l", 1100, -5, "font_tecla"},
    {"m", 1185, -5, "font_tecla"},  {"n", 11, 108, "font_tecla"},   {"o", 106, 108, "font_tecla"},
    {"p", 205, 108, "font_tecla"},  {"q", 298, 108, "font_tecla"},  {"r", 401, 108, "font_tecla"},
    {"s", 505, 108, "font_tecla"},  {"t", 607, 108, "font_tecla"},  {"u", 699, 108, "font_tecla"},
    {"v", 802, 108, "font_tecla"},  {"w", 892, 120, "font_tecla2"}, {"y", 1000, 108, "font_tecla"},
    {"x", 1100, 108, "font_tecla"}, {"z", 1198, 108, "font_tecla"},
}};

constexpr int kKeysPerRow = 13;
constexpr int kKeyPitch = 98;
constexpr int kKeyTopRow1 = -8;
constexpr int kKeyTopRow2 = 100;

}  // namespace

const std::array<KeyLabel, 26>& keyLabels() {
    return kLabels;
}

Tecla::Tecla(Context& c, std::string letter, double px, double py, RoundEndTimer roundEnd)
    : GameObject(c, "Tecla", px, py), letter_(std::move(letter)), roundEnd_(std::move(roundEnd)) {
    setSprite(kSprTecla);
}

void Tecla::onRelease() {
    // A letter taken that shows nothing new on the board is a miss, in either mode: a hit
    // adds its letters, and a tap that is not taken leaves the keyboard live.
    const bool open = g().gLiberaToque;
    const std::size_t shown = g().gListaLetrasDraw.size();
    confereLetra(ctx, letter_, roundEnd_);
    if (open && !g().gLiberaToque && g().gListaLetrasDraw.size() == shown) miss();
}

void Tecla::miss() {
    missedAt_ = ctx.stage.frame();
    playEffect(ctx, sound::kBatida);
}

double Tecla::shakeOffset() const {
    constexpr long long kShake = 18;
    const long long age = ctx.stage.frame() - missedAt_;
    if (missedAt_ < 0 || age >= kShake) return 0;
    return 10 * std::sin(static_cast<double>(age) * 1.9) * (1 - static_cast<double>(age) / kShake);
}

void Tecla::onDraw(Canvas& canvas) {
    // The top row hangs from the screen's top edge as tabs; the sprite the game gives the
    // key (used or not) stays what it is, only its picture changes.
    const bool tab = y < 0;
    std::string face = tab ? (used() ? "spr_tecla_aba_usada" : "spr_tecla_aba") : sprite;
    if (missed()) face = tab ? "spr_tecla_aba_erro" : "spr_tecla_erro";
    canvas.drawSprite(face, x + shakeOffset(), y, alpha, angle);
}

void Tecla::fields(Fields& out) const {
    out.emplace_back("letter", letter_);
}

void placeKeys(Context& ctx, const RoundEndTimer& roundEnd) {
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        const int column = static_cast<int>(i) % kKeysPerRow;
        const int top = i < kKeysPerRow ? kKeyTopRow1 : kKeyTopRow2;
        spawn<Tecla>(ctx, std::string(kLabels[i].letra), kKeyPitch * column, top, roundEnd);
    }
}

Tecla* findTecla(const Stage& stage, const std::string& letter) {
    for (Object* o : stage.all("Tecla")) {
        auto* key = dynamic_cast<Tecla*>(o);
        if (key && key->letter() == letter) return key;
    }
    return nullptr;
}

}  // namespace velmora
