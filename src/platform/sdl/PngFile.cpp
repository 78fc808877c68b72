#include "platform/sdl/PngFile.h"

#include <png.h>

namespace velmora {

// Written with libpng, which the font library loads anyway: SDL_image and the dozen image
// libraries behind it cost a start-up of the program more than the rest of its libraries.
bool writePng(SDL_Surface* surface, const std::string& file) {
    if (!surface) return false;
    // Bytes in R, G, B, A order whatever the machine's endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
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

}  // namespace velmora
