#pragma once

#include <SDL.h>

#include <string>

namespace velmora {

// Writes a surface of any pixel format as an RGBA PNG file; false when it cannot.
bool writePng(SDL_Surface* surface, const std::string& file);

}  // namespace velmora
