#pragma once

#include <array>
#include <string>
#include <string_view>

#include "board/RoundEnd.h"
#include "core/GameObject.h"

namespace velmora {

inline constexpr const char* kSprTecla = "spr_tecla";
inline constexpr const char* kSprTeclaUsada = "spr_tecla_usada";

// A key label of the board's keyboard: its letter and the top-left corner of the text.
struct KeyLabel {
    std::string_view letra;  // lower case
    int x;
    int y;
    std::string_view font;
};

// The 26 labels in drawing order: A to M across the top, then N to Z with Y before X.
const std::array<KeyLabel, 26>& keyLabels();

// A letter key of the board screen. A release hands its letter to the letter check,
// which decides whether it counts.
class Tecla : public GameObject {
  public:
    Tecla(Context& c, std::string letter, double px, double py, RoundEndTimer roundEnd);

    const std::string& letter() const { return letter_; }
    bool used() const { return sprite == kSprTeclaUsada; }
    void markUsed() { setSprite(kSprTeclaUsada); }

    void onRelease() override;
    void onDraw(Canvas& canvas) override;
    void fields(Fields& out) const override;

    // How far aside the key is drawn now: a missed letter's key shakes.
    double shakeOffset() const;
    bool missed() const { return missedAt_ >= 0; }

  private:
    // The letter was not there: the key shakes and shows red until the board is left.
    void miss();

    std::string letter_;
    RoundEndTimer roundEnd_;
    long long missedAt_ = -1;
};

// Places the 26 keys, each under its label.
void placeKeys(Context& ctx, const RoundEndTimer& roundEnd);
// The key of a lower-case letter on the screen, or null.
Tecla* findTecla(const Stage& stage, const std::string& letter);

}  // namespace velmora
