#pragma once

#include "core/Context.h"

namespace velmora {

// Frames from a letter to the end of the visit.
inline constexpr int kRoundEndAfterHit = 15;
inline constexpr int kRoundEndAfterMiss = 25;
inline constexpr int kRoundEndAfterBoardAnswered = 10;
inline constexpr int kGameOverAfterReveal = 75;

// Sets the board controller's round-end timer; nothing when the board is not shown.
void scheduleRoundEnd(Context& ctx, int frames);

// The end of a visit: counts the letters found, then a completed board starts the next
// round, a lost game shows the whole board before game over, and anything else goes back
// to the wheel.
void roundEndCheck(Context& ctx);

// Every cell still hidden, drawn with the word's own character.
void revealBoard(GameState& g);

}  // namespace velmora
