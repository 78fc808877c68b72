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

}  // namespace velmora
