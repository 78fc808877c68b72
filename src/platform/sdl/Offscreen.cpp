#include "platform/sdl/Offscreen.h"

#include <SDL_ttf.h>

#include "platform/sdl/PngFile.h"

namespace velmora {

Offscreen::Offscreen(const std::string& fontDir, FontTable fontTable, SpritePainter painter,
                     SpriteMetrics metrics, VectorPath path)
    : Offscreen(std::make_unique<Fonts>(fontDir, std::move(fontTable)), std::move(painter),
                std::move(metrics), path) {}

Offscreen::Offscreen(std::unique_ptr<Fonts> fonts, SpritePainter painter, SpriteMetrics metrics,
                     VectorPath path)
    : fonts_(std::move(fonts)) {
    if (!TTF_WasInit() && TTF_Init() != 0) return;
    if (!fonts_->unreadable().empty()) return;
    // The frame starts clear. Memory fresh from the system is zero already, so the pixels are
    // taken that way rather than cleared by SDL one word at a time: that clear cost the start
    // about as much as painting every sprite of the menu.
    constexpr int kWidth = 1280, kHeight = 720, kPitch = kWidth * 4;
    pixels_.reset(std::calloc(kHeight, kPitch));
    if (!pixels_) return;
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.get(), kWidth, kHeight, 32, kPitch,
                                                  SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return;
    canvas_ =
        std::make_unique<SdlCanvas>(renderer_, *fonts_, std::move(painter), std::move(metrics));
    canvas_->drawDirectlyInto(surface_);
    canvas_->useVectorPath(path);
}

Offscreen::~Offscreen() {
    canvas_.reset();
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool Offscreen::savePng(const std::string& file) const {
    return writePng(surface_, file);
}

SDL_Color Offscreen::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    SDL_Color c{};
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace velmora
