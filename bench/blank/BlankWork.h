#pragma once

// What both blanks do, the desktop's and the page's: start SDL with the game's font, make
// the full-screen picture, and draw one frame. Inline, so that each blank compiles to the
// calls it always made and no more.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace blank {

// Starts video, audio and events and opens one font of the game, as the game's own start
// does; the font, or null once the program has said on stderr what failed.
inline TTF_Font* start(const char* program) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "%s: cannot start SDL: %s\n", program, SDL_GetError());
        return nullptr;
    }
    const std::string fontPath = std::string(VELMORA_FONT_DIR) + "/DejaVuSans.ttf";
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 30);
    if (!font) std::fprintf(stderr, "%s: cannot open %s\n", program, fontPath.c_str());
    return font;
}

// A full-screen frame with something in every pixel, so no copy can be skipped.
inline std::vector<std::uint32_t> framePixels() {
    std::vector<std::uint32_t> pixels(1280 * 720);
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const auto c = static_cast<std::uint32_t>((x * 255 / 1280) << 16 |
                                                      (y * 255 / 720) << 8 | ((x ^ y) & 0xff));
            pixels[static_cast<std::size_t>(y * 1280 + x)] = 0xff000000u | c;
        }
    }
    return pixels;
}

// That frame as a texture.
inline SDL_Texture* makeTexture(SDL_Renderer* r) {
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1280, 720);
    if (!t) return nullptr;
    const std::vector<std::uint32_t> pixels = framePixels();
    SDL_UpdateTexture(t, nullptr, pixels.data(), 1280 * 4);
    return t;
}

// A wheel-sized picture: an opaque disk of 620 pixels, clear outside it, to be turned.
inline SDL_Texture* makeWheel(SDL_Renderer* r) {
    constexpr int kSize = 620;
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    if (!t) return nullptr;
    std::vector<std::uint32_t> pixels(kSize * kSize, 0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int dx = 2 * x + 1 - kSize, dy = 2 * y + 1 - kSize;
            if (dx * dx + dy * dy > kSize * kSize) continue;
            pixels[static_cast<std::size_t>(y * kSize + x)] =
                0xff000000u | static_cast<std::uint32_t>((x * 7) & 0xff) << 16 |
                static_cast<std::uint32_t>((y * 3) & 0xff) << 8 | 0x80u;
        }
    }
    SDL_UpdateTexture(t, nullptr, pixels.data(), kSize * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// One frame: the background, the picture over it when there is one, and the present.
inline void drawFrame(SDL_Renderer* r, SDL_Texture* picture) {
    SDL_SetRenderDrawColor(r, 20, 40, 90, 255);
    SDL_RenderClear(r);
    if (picture) SDL_RenderCopy(r, picture, nullptr, nullptr);
    SDL_RenderPresent(r);
}

}  // namespace blank
