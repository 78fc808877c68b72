#pragma once

#include <cmath>
#include <numbers>

namespace velmora::tile_turn {

// A tile turning over to show its letter: its blank face swings away about the tile's
// middle, edge-on at the end, uncovering the face with the letter, in this many frames.
inline constexpr long long kFrames = 8;

// How wide the blank face still shows, age frames after the turn began: whole before it,
// narrowing to nothing, gone after it.
inline double blankWidth(long long age) {
    if (age <= 0) return 1.0;
    if (age >= kFrames) return 0.0;
    return std::cos(std::numbers::pi / 2 * static_cast<double>(age) / kFrames);
}

}  // namespace velmora::tile_turn
