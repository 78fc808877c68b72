#pragma once

#include <SDL.h>

#include <string>

namespace velmora {

// Writes a surface of any pixel format as an RGBA PNG file; false when it cannot. The file
// is a new name or a regular file, which is replaced whole or not at all.
bool writePng(SDL_Surface* surface, const std::string& file);

// Why file may not take a picture (it is a folder, a link, a device, a FIFO...); empty for
// a regular file or a name that is free.
std::string refusedPictureTarget(const std::string& file);

}  // namespace velmora
