#pragma once

#include <string>

#include "core/GameState.h"
#include "core/Shown.h"
#include "platform/Canvas.h"

namespace velmora::hud {

inline constexpr Color kNameColour{0, 0, 0, 255};
inline constexpr Color kPointsColour{149, 106, 14, 255};
inline constexpr Color kErrosColour{237, 31, 36, 255};
inline constexpr Color kLabelColour{255, 255, 255, 255};

inline constexpr const char* kErrosText = "erros";
inline constexpr const char* kRodarDenovoText = "rodar denovo";

inline constexpr Color kGainColour{40, 150, 60, 255};
inline constexpr Color kFallColour{237, 31, 36, 255};

// A player's name with the points below it, in a block whose top-left corner is (x, y).
// A name too wide for the block is set smaller; the points are those the ticker shows,
// with a gain floating beside them and a fall in red.
void drawPlayer(Canvas& canvas, double x, double y, const std::string& name,
                const PointsTicker& points);

// What the wheel screen writes over its own panels: player 1, the errors label and the
// spin-again label. Player 2 is written by its own panel. labelWidth keeps the measured
// width of the spin-again label between frames; below 0 it is measured anew.
void drawWheelHud(Canvas& canvas, const GameState& g, const Shown& shown, int& labelWidth);

// How many error marks a one-player round shows: 3 - lives, never more than three.
int errorMarks(int lives);

}  // namespace velmora::hud
