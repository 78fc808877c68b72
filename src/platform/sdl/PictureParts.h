#pragma once

#include <SDL.h>

#include <vector>

namespace velmora {

// The parts of a 32-bit ARGB picture that hold anything but clear pixels, as rectangles of
// its pixels: the picture cut into strips of `rows` rows, and each strip into the stretches
// of columns that hold a pixel that is not wholly clear, two stretches apart by fewer than
// `gap` columns being one. Every pixel that is not clear lies in exactly one rectangle; the
// clear middle of a ring, or the corners of a disk, lie in none. A GPU that is the
// processor (software WebGL) shades every pixel of a quad, clear or not: drawing only these
// parts draws the same picture.
std::vector<SDL_Rect> contentParts(const Uint32* pixels, int pitch, int w, int h, int rows,
                                   int gap);

// How many pixels the rectangles hold.
long long partsArea(const std::vector<SDL_Rect>& parts);

}  // namespace velmora
