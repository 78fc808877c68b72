#pragma once

#include <SDL.h>

#include <vector>

namespace velmora {

// The window's own pixels (SDL_GetWindowSurface) with a software renderer over them, for a
// window whose drawing is left to the processor: the game's canvas draws there directly,
// only what changed, and only the changed rectangles are sent to the screen. The surface
// keeps its pixels from one frame to the next until the window's size changes.
class WindowSurface {
  public:
    explicit WindowSurface(SDL_Window* window) : window_(window) {}
    ~WindowSurface() { release(); }
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    // Takes the window's surface as it is now and makes a renderer over it; false when the
    // window has none of 32-bit pixels (then nothing is held). Any renderer made before is
    // destroyed first: what was drawn with it must be forgotten before.
    bool acquire();
    // Whether the surface held still has the window's size; a resize leaves SDL's old
    // surface in place until it is asked for a new one.
    bool fitsWindow() const;
    // Sends the rectangles to the screen; all of the surface when asked to, or when the
    // whole window must be shown again (exposed, shown).
    void present(const std::vector<SDL_Rect>& changed, bool whole);

    SDL_Surface* surface() const { return surface_; }
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    void release();

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace velmora
