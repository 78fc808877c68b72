// The least an SDL2 game of Velmora's kind must do in a browser page: start video and
// audio, open one font, make a 1280 x 720 renderer on the page's canvas, and draw one
// frame a display refresh. `make bench` opens it beside the game in the same headless
// browser, built with the same libraries and flags.
//
// With ?texture in the address each frame copies one full-screen texture, as the desktop
// blank's --texture does. The page gets `velmora-blank-first-frame` as a performance mark
// at the first present, and window.velmoraBlank.refreshes() counts frame callbacks.
#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Blank {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;
};

EM_JS(int, wantsTexture, (),
      { return new URLSearchParams(location.search).has('texture') ? 1 : 0; });

// Counted in the page, where the benchmark reads it; the first present is marked.
EM_JS(void, noteRefresh, (), {
    if (!window.velmoraBlank) {
        window.velmoraBlank = {count : 0, refreshes : function(){return this.count;
    }};
}
if (window.velmoraBlank.count++ == 0) performance.mark('velmora-blank-first-frame');
});

// A full-screen picture with something in every pixel, so no copy can be skipped.
SDL_Texture* makeTexture(SDL_Renderer* r) {
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1280, 720);
    if (!t) return nullptr;
    std::vector<std::uint32_t> pixels(1280 * 720);
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const auto c = static_cast<std::uint32_t>((x * 255 / 1280) << 16 |
                                                      (y * 255 / 720) << 8 | ((x ^ y) & 0xff));
            pixels[static_cast<std::size_t>(y * 1280 + x)] = 0xff000000u | c;
        }
    }
    SDL_UpdateTexture(t, nullptr, pixels.data(), 1280 * 4);
    return t;
}

void drawFrame(void* arg) {
    auto* blank = static_cast<Blank*>(arg);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(blank->renderer, 20, 40, 90, 255);
    SDL_RenderClear(blank->renderer);
    if (blank->picture) SDL_RenderCopy(blank->renderer, blank->picture, nullptr, nullptr);
    SDL_RenderPresent(blank->renderer);
    noteRefresh();
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "velmora_web_blank: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    const std::string fontPath = std::string(VELMORA_FONT_DIR) + "/DejaVuSans.ttf";
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 30);
    if (!font) {
        std::fprintf(stderr, "velmora_web_blank: cannot open %s\n", fontPath.c_str());
        return 1;
    }
    // The window and renderer the game's page makes: the canvas at the device's pixel ratio.
    SDL_Window* window =
        SDL_CreateWindow("velmora_blank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    static Blank blank;
    blank.renderer = window
                         ? SDL_CreateRenderer(window, -1,
                                              SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                  SDL_RENDERER_TARGETTEXTURE)
                         : nullptr;
    if (!blank.renderer) {
        std::fprintf(stderr, "velmora_web_blank: cannot make a renderer: %s\n", SDL_GetError());
        return 1;
    }
    if (wantsTexture()) blank.picture = makeTexture(blank.renderer);
    // The page calls back once a display refresh; main returns and the page keeps the rest.
    emscripten_set_main_loop_arg(drawFrame, &blank, 0, 0);
    return 0;
}
