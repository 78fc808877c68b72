#pragma once

#include "core/GameObject.h"

namespace velmora {

// The way back to the menu from the result and the scoreboard. On the game-over screen it
// waits 75 frames, then slides in from the right while it fades in; elsewhere it just stands.
class BtnMenu : public GameObject {
  public:
    static constexpr double kRestX = 950;

    BtnMenu(Context& c, double px, double py);
    void onEntry() override;
    void onStep() override;
    void onTimer(const std::string& timer) override;
    void onRelease() override;
    void fields(Fields& out) const override;

    bool liberado() const { return liberado_; }
    double fader() const { return fader_; }

  private:
    bool onGameOver() const;

    bool liberado_ = false;
    double fader_ = 0;
};

// One step of a fade-in that reaches full opacity on its 21st frame, exactly 1.
double nextFade(double fader);

}  // namespace velmora
