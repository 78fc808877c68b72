#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlCanvas.h"

namespace velmora {

// The game's resizable window with its renderer and canvas; the 1280 x 720 game screen
// is letterboxed into whatever size and aspect the window has.
class SdlWindow {
  public:
    SdlWindow(const std::string& title, const std::string& fontDir, FontTable fontTable,
              SpritePainter painter, SpriteMetrics metrics);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const { return canvas_ != nullptr; }
    // The font file that kept the window from opening, or empty.
    const std::string& unreadableFont() const { return fonts_->unreadable(); }
    SdlCanvas& canvas() { return *canvas_; }
    const Fonts& fonts() const { return *fonts_; }
    SDL_Window* window() const { return window_; }
    // Takes a new size of the window into the canvas; call after a resize.
    void fitOutput();
    // Where a mouse position of the window falls on the game screen.
    SDL_FPoint toGame(int windowX, int windowY) const;
    void toggleFullscreen();
    // Presents the frame; with vsync, waits for the display's refresh.
    void present();

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<SdlCanvas> canvas_;
    SDL_Rect windowed_{};  // the window's place and size before it went fullscreen
};

}  // namespace velmora
