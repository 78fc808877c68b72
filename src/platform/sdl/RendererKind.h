#pragma once

#include <SDL.h>

#include <string>

namespace velmora {

// Whether a GL driver's name (its GL_RENDERER string) is that of a rasteriser that runs on
// the processor: Mesa's llvmpipe and softpipe, Google's SwiftShader.
bool softwareRasteriserName(const std::string& glRenderer);

// Whether the renderer draws on the processor: SDL's software renderer, or a GL renderer
// whose driver is a software rasteriser. There, every pixel SDL's renderer shades costs the
// processor, and the game's own canvas drawing only what changed costs far less.
bool drawsOnProcessor(SDL_Renderer* renderer);

}  // namespace velmora
