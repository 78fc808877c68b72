#include "platform/sdl/SdlWindow.h"

#include <cstring>

#include "platform/sdl/RendererKind.h"

namespace velmora {

WindowDrawing windowDrawingNamed(const char* name) {
    if (name && std::strcmp(name, "surface") == 0) return WindowDrawing::Surface;
    if (name && std::strcmp(name, "renderer") == 0) return WindowDrawing::Renderer;
    return WindowDrawing::Pick;
}

SdlWindow::SdlWindow(const std::string& title, const std::string& fontDir, FontTable fontTable,
                     SpritePainter painter, SpriteMetrics metrics, WindowDrawing drawing) {
    // The fonts first: without them there is no game to show, and no window opens.
    fonts_ = std::make_unique<Fonts>(fontDir, std::move(fontTable));
    if (!fonts_->unreadable().empty()) return;
#ifndef __EMSCRIPTEN__
    // A window surface shown through a texture is drawn a second time, whole, by the same
    // processor: the X server's shared memory shows it as it is. (The player's own setting
    // of the hint comes first.)
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_NORMAL);
#endif
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                               720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return;
    SDL_SetWindowMinimumSize(window_, 320, 180);
#ifndef __EMSCRIPTEN__
    // A page's canvas has no surface of its own worth drawing into: the browser's GPU, even a
    // software one, shows it.
    const bool intoSurface =
        drawing == WindowDrawing::Surface ||
        (drawing == WindowDrawing::Pick && rendererWouldDrawOnProcessor(window_));
    if (intoSurface) takeSurface();
#else
    (void)drawing;
#endif
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(
            window_, -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) {
#ifdef __EMSCRIPTEN__
        // Without WebGL the page shows SDL's frame buffer, which is the window's size in CSS
        // pixels, in the top-left corner of a canvas that a high-density screen made ratio
        // times larger. A canvas of CSS pixels, stretched by the browser, shows it whole.
        SDL_DestroyWindow(window_);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   1280, 720, SDL_WINDOW_RESIZABLE);
        if (!window_) return;
#endif
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
#ifndef __EMSCRIPTEN__
        // No GPU renderer at all: SDL's software one draws on the processor too.
        if (renderer_ && drawing == WindowDrawing::Pick) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            if (!takeSurface()) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
#endif
    }
    if (!renderer_) return;
    int w = 1280, h = 720;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    canvas_ =
        std::make_unique<SdlCanvas>(renderer_, *fonts_, std::move(painter), std::move(metrics));
    canvas_->setOutputSize(w, h);
    if (surface_) canvas_->drawDirectlyInto(surface_->surface());
}

SdlWindow::~SdlWindow() {
    canvas_.reset();
    fonts_.reset();
    if (surface_) {
        surface_.reset();
    } else if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindow::takeSurface() {
    surface_ = std::make_unique<WindowSurface>(window_);
    if (surface_->acquire()) {
        renderer_ = surface_->renderer();
        return true;
    }
    surface_.reset();
    return false;
}

void SdlWindow::retakeSurface() {
    // The pictures were made with the renderer that goes.
    canvas_->forgetPictures();
    if (surface_->acquire()) {
        renderer_ = surface_->renderer();
        canvas_->retarget(renderer_, surface_->surface());
    } else {
        surface_.reset();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        canvas_->retarget(renderer_, nullptr);
    }
    showWhole_ = true;
}

void SdlWindow::fitOutput() {
    if (surface_ && !surface_->fitsWindow()) retakeSurface();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        canvas_->setOutputSize(w, h);
    }
}

void SdlWindow::readyFrame() {
    if (surface_ && !surface_->fitsWindow()) fitOutput();
}

SDL_FPoint SdlWindow::toGame(int windowX, int windowY) const {
    // On high-density screens the renderer has more pixels than the window has points.
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return canvas_->toGame(windowX * static_cast<double>(ow) / std::max(1, ww),
                           windowY * static_cast<double>(oh) / std::max(1, wh));
}

void SdlWindow::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full) {
        // Where no window manager takes the window to the whole screen, SDL still takes it
        // to be the screen's size and the picture is drawn for a window it is not. So the
        // window is first made the screen's size itself, and the size it had is kept to
        // come back to.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_Rect screen{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        // Back to the window's own size, which SDL, without a window manager, would leave
        // at the screen's.
        if (windowed_.w > 0 && windowed_.h > 0) {
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
    }
    fitOutput();
}

// The loop paces the frames from its own clock, so a present that comes back at once (no
// vsync, or a driver that only claims it) costs no time and one that waits costs its wait.
void SdlWindow::present() {
    if (surface_) {
        surface_->present(canvas_->drawnBoxes(), showWhole_);
    } else {
        SDL_RenderPresent(renderer_);
    }
    showWhole_ = false;
}

}  // namespace velmora
