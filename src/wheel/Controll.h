#pragma once

#include <string>

#include "core/GameObject.h"

namespace velmora {

class Roda;

// The wheel screen's controller: its entry steps, the swipe that throws the wheel, the
// HUD, and the pause and messages that follow an outcome. Its member functions stand in
// two files named for their parts: Controll.cpp (entry, swipe, HUD) and
// ControllOutcomes.cpp (what a sector does, the pause, the save and their timers).
class Controll : public GameObject {
  public:
    explicit Controll(Context& c);

    void onEntry() override;
    void onStep() override;
    void onDraw(Canvas& canvas) override;
    void onTimer(const std::string& timer) override;
    void fields(Fields& out) const override;

    // What the wheel's sector value does to the turn and the scores.
    void outcome(int value);

    double drag_start = 0;
    double drag_end = 0;

  private:
    void readSwipe();
    void removeUsedTokens();
    // What the entry shows the player: the points as they stand, a board solved, whose
    // turn it is.
    void greet(bool firstTurn, bool boardSolved);
    // The banner and the sound of a loss on the wheel.
    void tellLoss(int value, bool wiped);
    void newRound();
    void syncErrorMarks();
    void placeArrow();
    void passTurn();
    void pause();
    void save();

    Roda* roda_ = nullptr;
    int savesLeftToTell_ = 0;
    int labelWidth_ = -1;
};

}  // namespace velmora
