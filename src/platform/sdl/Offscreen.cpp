#include "platform/sdl/Offscreen.h"

#include <SDL_ttf.h>
#include <png.h>

namespace velmora {

Offscreen::Offscreen(const std::string& fontDir, SpritePainter painter, SpriteMetrics metrics) {
    if (!TTF_WasInit() && TTF_Init() != 0) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return;
    fonts_ = std::make_unique<Fonts>(fontDir);
    canvas_ =
        std::make_unique<SdlCanvas>(renderer_, *fonts_, std::move(painter), std::move(metrics));
    canvas_->drawDirectlyInto(surface_);
}

Offscreen::~Offscreen() {
    canvas_.reset();
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Written with libpng, which the font library loads anyway: SDL_image and the dozen image
// libraries behind it cost a start-up of the program more than the rest of its libraries.
bool Offscreen::savePng(const std::string& file) const {
    if (!surface_) return false;
    // Bytes in R, G, B, A order whatever the machine's endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba->w);
    image.height = static_cast<png_uint_32>(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    const bool written =
        png_image_write_to_file(&image, file.c_str(), 0, rgba->pixels, rgba->pitch, nullptr) != 0;
    png_image_free(&image);
    SDL_FreeSurface(rgba);
    return written;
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
