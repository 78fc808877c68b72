#pragma once

#include <SDL.h>

#include <string>

#include "platform/sdl/Fonts.h"

namespace velmora {

// Paints a sprite of the game, made by code rather than loaded from files.
void paintSprite(SDL_Renderer* r, Fonts& fonts, const std::string& sprite, double scale);
// Size and placement point of a sprite, for the canvas.
SDL_FRect spriteMetrics(const std::string& sprite);

// The prize wheel, drawn from the sector table.
void paintWheel(SDL_Renderer* r, Fonts& fonts, double scale);
// The wheel's outer rim with soft edges, to lie over the turned wheel.
void paintWheelRim(SDL_Renderer* r, double scale);
// The light over one band (0 to 23), pointing up from the wheel's centre.
void paintSectorLight(SDL_Renderer* r, std::size_t band, double scale);

}  // namespace velmora
