#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/WindowSurface.h"

namespace velmora {

// How a window draws its frames: with the game's own canvas straight into the window's
// pixels, drawing only what changed (where the processor does the drawing anyway), or
// with SDL's renderer, every frame whole (where a GPU draws).
enum class WindowDrawing { Pick, Surface, Renderer };
// "surface" or "renderer"; anything else (or null) leaves the choice to the window.
WindowDrawing windowDrawingNamed(const char* name);

// The game's resizable window with its renderer and canvas; the 1280 x 720 game screen
// is letterboxed into whatever size and aspect the window has.
class SdlWindow {
  public:
    // With Pick, the window draws into its surface when SDL's renderer would draw on the
    // processor (SDL's software renderer, or GL on a software rasteriser).
    SdlWindow(const std::string& title, const std::string& fontDir, FontTable fontTable,
              SpritePainter painter, SpriteMetrics metrics,
              WindowDrawing drawing = WindowDrawing::Pick);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const { return canvas_ != nullptr; }
    // The font file that kept the window from opening, or empty.
    const std::string& unreadableFont() const { return fonts_->unreadable(); }
    SdlCanvas& canvas() { return *canvas_; }
    const Fonts& fonts() const { return *fonts_; }
    SDL_Window* window() const { return window_; }
    // Whether the frames are drawn straight into the window's surface.
    bool drawsIntoSurface() const { return surface_ != nullptr; }
    // Takes a new size of the window into the canvas; call after a resize.
    void fitOutput();
    // Before a frame is drawn: a window resized since the last one has a new surface.
    void readyFrame();
    // The whole window is to be shown again at the next present (exposed, shown again).
    void showWhole() { showWhole_ = true; }
    // Where a mouse position of the window falls on the game screen.
    SDL_FPoint toGame(int windowX, int windowY) const;
    void toggleFullscreen();
    // Presents the frame; with vsync, waits for the display's refresh.
    void present();

  private:
    // Takes the window's surface and a renderer of its own over it; false where the window
    // has no such surface.
    bool takeSurface();
    void retakeSurface();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<SdlCanvas> canvas_;
    std::unique_ptr<WindowSurface> surface_;
    bool showWhole_ = true;
    SDL_Rect windowed_{};  // the window's place and size before it went fullscreen
};

}  // namespace velmora
