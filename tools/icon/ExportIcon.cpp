// Writes the game's icon as PNG files, one for each size asked for: the pictures a desktop
// menu, a package and the web app show for the game.
//
// usage: velmora_export_icon SIZE FILE [SIZE FILE ...]
//   e.g. velmora_export_icon 192 icon-192.png 512 icon-512.png
#include <SDL.h>

#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "art/IconArt.h"
#include "platform/sdl/PngFile.h"

namespace {

using namespace velmora;

bool parseSize(std::string_view text, int& size) {
    const auto* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, size);
    return ec == std::errc{} && at == end && size >= kIconMinSize && size <= kIconMaxSize;
}

bool writeIcon(int size, const std::string& file) {
    std::vector<std::uint32_t> pixels = paintIcon(size);
    if (pixels.empty()) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32,
                                                              size * 4, SDL_PIXELFORMAT_ARGB8888);
    const bool ok = surface && writePng(surface, file);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::cerr << "usage: velmora_export_icon SIZE FILE [SIZE FILE ...]\n";
        return 2;
    }
    std::vector<std::pair<int, std::string>> wanted;
    for (int i = 1; i + 1 < argc; i += 2) {
        int size = 0;
        if (!parseSize(argv[i], size)) {
            std::cerr << "velmora_export_icon: a size is a whole number from " << kIconMinSize
                      << " to " << kIconMaxSize << ", not \"" << argv[i] << "\"\n";
            return 2;
        }
        wanted.emplace_back(size, argv[i + 1]);
    }
    int failed = 0;
    for (const auto& [size, file] : wanted) {
        if (!writeIcon(size, file)) {
            std::cerr << "velmora_export_icon: cannot write " << file << "\n";
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
