#pragma once

#include <SDL.h>

#include <string>

#include "platform/Canvas.h"
#include "platform/sdl/Fonts.h"

namespace velmora::paint {

// Drawing helpers for the sprite painters, in pixels of the texture being painted.
void roundedRect(SDL_Renderer* r, float x, float y, float w, float h, float radius, Color c);
void disc(SDL_Renderer* r, float cx, float cy, float radius, Color c);
// A wedge of a disc between two angles in degrees, counterclockwise from the right.
void wedge(SDL_Renderer* r, float cx, float cy, float radius, double from, double to, Color c);
void triangle(SDL_Renderer* r, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, Color color);
// The piece of a ring between two radii and two angles. With replace set, a see-through
// colour is stored as it is rather than blended into what is there: painted onto a clear
// picture, blending would darken it.
void ringSector(SDL_Renderer* r, float cx, float cy, float inner, float outer, double from,
                double to, Color c, bool replace = false);
// A whole ring with soft edges: each pixel covered in the part of it that lies inside, so
// the circle reads round at any size. Blended over what is there.
void smoothRing(SDL_Renderer* r, float cx, float cy, float inner, float outer, Color c);
// A text centred on (cx, cy), rotated by angle degrees counterclockwise.
void text(SDL_Renderer* r, Fonts& fonts, const std::string& font, double scale,
          const std::string& text, float cx, float cy, Color c, double angle = 0);

}  // namespace velmora::paint
