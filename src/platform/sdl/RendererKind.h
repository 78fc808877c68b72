#pragma once

#include <SDL.h>

#include <string>

namespace velmora {

// Whether a GL driver's name (its GL_RENDERER string) is that of a rasteriser that runs on
// the processor: Mesa's llvmpipe and softpipe, Google's SwiftShader.
bool softwareRasteriserName(const std::string& glRenderer);

// Whether SDL's renderer for the window would draw on the processor, asked before any
// renderer is made: its software renderer when that is the one asked for, or GL whose driver
// is a software rasteriser. Where the X server offers GL no GPU, GL is not loaded at all
// (a GL driver of the processor takes some 60 MiB to load); elsewhere the driver is asked
// on a bare context of a hidden window.
bool rendererWouldDrawOnProcessor(SDL_Window* window);

}  // namespace velmora
