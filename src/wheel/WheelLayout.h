#pragma once

namespace velmora::wheel_layout {

// Where things stand on the wheel screen, in game units (1280 x 720).

// The wheel turns about its centre; the pointer hangs over its top, tip pointing down.
inline constexpr double kWheelX = 845, kWheelY = 398;
inline constexpr double kWheelRadius = 310;
inline constexpr double kPointerX = kWheelX, kPointerY = 50;

// The left column: player 1's block, and below it the errors row (one player) or the
// player-2 panel (two players).
inline constexpr double kColumnX = 30;
inline constexpr double kBlockW = 380, kBlockH = 110;
inline constexpr double kBlock1Y = 24;
inline constexpr double kBlock2Y = 146;
inline constexpr double kTextInset = 20;
inline constexpr double kNameDy = 12;
inline constexpr double kPointsDy = 58;
inline constexpr double kErrosDy = 36;
inline constexpr double kErroX = 160, kErroDy = 33, kErroStep = 54;

// The arrow points at the active player's name from the right of the block.
inline constexpr double kArrowX = kColumnX + kBlockW + 12;
inline constexpr double kArrowDy = 14;

// The spin-again label in the top right corner, its two tokens below it.
inline constexpr double kLabelRight = 1250, kLabelY = 24;
inline constexpr double kToken1X = 1195, kToken2X = 1125, kTokenY = 98;

inline constexpr double kPararX = 30, kPararY = 630;

// The spin hint, in the free part of the left column while the wheel waits for a throw.
inline constexpr double kHintY = 430;

}  // namespace velmora::wheel_layout
