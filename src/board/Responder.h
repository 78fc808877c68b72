#pragma once

#include <string>

#include "board/BoardShow.h"
#include "board/RoundEnd.h"
#include "core/GameObject.h"

namespace velmora {

// The board screen's controller: sets the board up at every entry, owns the screen's
// timers and draws the letters, the hint line and the key labels.
class Responder : public GameObject {
  public:
    static constexpr const char* kTimerInterstitial = "interstitial";
    static constexpr const char* kTimerAnswerOffer = "answer_offer";
    static constexpr const char* kTimerRoundEnd = "round_end";
    static constexpr const char* kTimerGameOver = "game_over";

    explicit Responder(Context& c);

    void onEntry() override;
    void onStep() override;
    void onTimer(const std::string& timer) override;
    void onDraw(Canvas& canvas) override;

    const BoardShow& show() const { return show_; }
    // The round-end timer as the keys and the answer button ask for it.
    RoundEndTimer roundEndTimer();

  private:
    void drawLetters(Canvas& canvas);
    void drawHint(Canvas& canvas);
    void drawRail(Canvas& canvas);
    void drawKeyLabels(Canvas& canvas);

    BoardShow show_{ctx};
};

// The hint line: category, the value at stake, the active player and their points.
std::string hintLine(const GameState& g);

// The controller of the screen shown, or null on another screen.
Responder* findResponder(const Stage& stage);

}  // namespace velmora
