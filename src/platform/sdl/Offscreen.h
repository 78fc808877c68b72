#pragma once

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlCanvas.h"

namespace velmora {

// A 1280 x 720 software-rendered screen with no window: what `screenshot` draws into,
// through the same canvas as the window.
class Offscreen {
  public:
    // path: the processor's instructions the drawing uses (one of vectorPaths()).
    Offscreen(const std::string& fontDir, FontTable fontTable, SpritePainter painter,
              SpriteMetrics metrics, VectorPath path = fastestVectorPath());
    // With fonts read already (the headless run reads them at its start).
    Offscreen(std::unique_ptr<Fonts> fonts, SpritePainter painter, SpriteMetrics metrics,
              VectorPath path = fastestVectorPath());
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool ok() const { return canvas_ != nullptr; }
    SdlCanvas& canvas() { return *canvas_; }
    void present() { SDL_RenderPresent(renderer_); }
    bool savePng(const std::string& file) const;
    // The colour of one pixel of the last frame, in game units.
    SDL_Color pixel(int x, int y) const;
    // The frame's pixels, ARGB8888; null when no frame could be made.
    const SDL_Surface* surface() const { return surface_; }

  private:
    struct FreePixels {
        void operator()(void* pixels) const { std::free(pixels); }
    };
    // The frame's pixels, outliving the surface that points at them.
    std::unique_ptr<void, FreePixels> pixels_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace velmora
