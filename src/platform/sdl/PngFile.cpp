#include "platform/sdl/PngFile.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/files/AtomicFile.h"

namespace velmora {

namespace {

// The PNG of an RGBA surface, made in memory; empty when libpng cannot make it.
std::string encodePng(SDL_Surface* rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba->w);
    image.height = static_cast<png_uint_32>(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    std::string bytes;
    // The first call measures, the second writes.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba->pixels, rgba->pitch, nullptr) !=
        0) {
        bytes.resize(size);
        if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba->pixels, rgba->pitch,
                                      nullptr) != 0) {
            bytes.resize(size);
        } else {
            bytes.clear();
        }
    }
    png_image_free(&image);
    return bytes;
}

}  // namespace

std::string refusedPictureTarget(const std::string& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) {
        return errno == ENOENT ? std::string() : std::string("cannot be looked at");
    }
    if (S_ISREG(info.st_mode)) return {};
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISLNK(info.st_mode)) return "a symbolic link";
    return "not a regular file";
}

// Written with libpng, which the font library loads anyway: SDL_image and the dozen image
// libraries behind it cost a start-up of the program more than the rest of its libraries.
// Made in memory and put in place as a save is: libpng's own file writer deletes its file
// when a write fails, which is how a failed picture onto /dev/full once took the node away.
bool writePng(SDL_Surface* surface, const std::string& file) {
    if (!surface || !refusedPictureTarget(file).empty()) return false;
    // Bytes in R, G, B, A order whatever the machine's endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    const std::string bytes = encodePng(rgba);
    SDL_FreeSurface(rgba);
    return !bytes.empty() && writeFileAtomically(file, bytes);
}

}  // namespace velmora
