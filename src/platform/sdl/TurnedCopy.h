#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/sdl/VectorPath.h"

namespace velmora {

// A picture to be drawn turned: ARGB8888 pixels with a clear border of kTurnGuard pixels
// all round, so a walk that ends a hair outside the picture reads a clear pixel instead of
// memory that is not there. origin points at the picture's first pixel, inside the border.
constexpr int kTurnGuard = 2;
struct TurnSource {
    const Uint32* origin = nullptr;
    int pitch = 0;  // in pixels
    int w = 0, h = 0;
    // Nothing of the picture lies farther than this from its turning point.
    double reach = 0;
    // Every point nearer than this to the turning point lies in an opaque pixel (0: not
    // known). Within it the walk stores what it reads without looking at it.
    double solid = 0;
};

// Draws src into dst turned by angle degrees counterclockwise about the point (cx, cy) of
// src, which lands on (px, py) of dst: nearest pixel, blended over what is there, and only
// within clip (a rectangle of dst). No turned copy is made first, as SDL's software renderer
// does, and the clear corners around a round picture are not walked at all.
// The path (one of vectorPaths()) picks how the walk reads the picture: a pixel at a time,
// or eight or sixteen at once with the vector gathers.
void turnInto(const TurnSource& src, SDL_Surface* dst, const SDL_Rect& clip, double px, double py,
              double cx, double cy, double angle, VectorPath path);

}  // namespace velmora
