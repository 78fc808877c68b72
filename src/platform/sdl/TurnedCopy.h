#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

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
};

// Draws src into dst turned by angle degrees counterclockwise about the point (cx, cy) of
// src, which lands on (px, py) of dst: nearest pixel, blended over what is there, and only
// within clip (a rectangle of dst). No turned copy is made first, as SDL's software renderer
// does, and the clear corners around a round picture are not walked at all.
void turnInto(const TurnSource& src, SDL_Surface* dst, const SDL_Rect& clip, double px, double py,
              double cx, double cy, double angle);

// The ways of walking a turned picture: plain code, or the processor's vector gathers of
// eight (AVX2) or sixteen (AVX-512) pixels. The pixels are the same whichever is used.
enum class TurnWalk { Plain, Gather8, Gather16 };
// The walks this processor can run, the plain one first; the last is the one used.
std::vector<TurnWalk> turnWalks();
// For the tests: walks one given way (one of turnWalks()) instead of the fastest.
void forceTurnWalk(std::optional<TurnWalk> walk);

}  // namespace velmora
