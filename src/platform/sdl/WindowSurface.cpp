#include "platform/sdl/WindowSurface.h"

namespace velmora {

void WindowSurface::release() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    // The surface is the window's: SDL frees it.
    surface_ = nullptr;
}

bool WindowSurface::acquire() {
    // The renderer goes before SDL replaces the surface under it.
    release();
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s || s->format->BytesPerPixel != 4) return false;
    renderer_ = SDL_CreateSoftwareRenderer(s);
    if (!renderer_) return false;
    surface_ = s;
    return true;
}

bool WindowSurface::fitsWindow() const {
    if (!surface_) return false;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w == surface_->w && h == surface_->h;
}

void WindowSurface::present(const std::vector<SDL_Rect>& changed, bool whole) {
    if (!surface_) return;
    if (whole) {
        SDL_UpdateWindowSurface(window_);
    } else if (!changed.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
    }
}

}  // namespace velmora
