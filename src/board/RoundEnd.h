#pragma once

#include <functional>

#include "core/Context.h"

namespace velmora {

// Frames from a letter to the end of the visit.
inline constexpr int kRoundEndAfterHit = 15;
inline constexpr int kRoundEndAfterMiss = 25;
inline constexpr int kRoundEndAfterBoardAnswered = 10;
inline constexpr int kGameOverAfterReveal = 75;

// The board controller's round-end timer, handed by the controller to its keys and its
// answer button, so that the letter check asks for the end of the visit without reaching
// back for the controller.
struct RoundEndTimer {
    std::function<void(int frames)> start;
    std::function<bool()> pending;
};

// What the round-end check leaves its controller to do.
enum class RoundEndOutcome {
    Done,         // the visit ends (or a message ends it once answered)
    GameOverDue,  // a lost board is shown whole: game over kGameOverAfterReveal frames on
};

// The end of a visit: counts the letters found, then a completed board starts the next
// round, a lost game shows the whole board before game over, and anything else goes back
// to the wheel.
RoundEndOutcome roundEndCheck(Context& ctx);

// Every cell still hidden, drawn with the word's own character.
void revealBoard(GameState& g);

}  // namespace velmora
