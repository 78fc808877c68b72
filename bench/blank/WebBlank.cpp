// The least an SDL2 game of Velmora's kind must do in a browser page: start video and
// audio, open one font, make a 1280 x 720 renderer on the page's canvas, and draw one
// frame a display refresh. `make bench` opens it beside the game in the same headless
// browser, built with the same libraries and flags.
//
// With ?texture in the address each frame copies one full-screen texture, as the desktop
// blank's --texture does. The page gets `velmora-blank-first-frame` as a performance mark
// at the first present, and window.velmoraBlank.refreshes() counts frame callbacks.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>

#include "BlankWork.h"

namespace {

// What each refresh draws with.
struct Scene {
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

void refresh(void* arg) {
    auto* scene = static_cast<Scene*>(arg);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    blank::drawFrame(scene->renderer, scene->picture);
    noteRefresh();
}

}  // namespace

int main() {
    if (!blank::start("velmora_web_blank")) return 1;
    // The window and renderer the game's page makes: the canvas at the device's pixel ratio.
    SDL_Window* window =
        SDL_CreateWindow("velmora_blank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    static Scene scene;
    scene.renderer = window
                         ? SDL_CreateRenderer(window, -1,
                                              SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                  SDL_RENDERER_TARGETTEXTURE)
                         : nullptr;
    if (!scene.renderer) {
        std::fprintf(stderr, "velmora_web_blank: cannot make a renderer: %s\n", SDL_GetError());
        return 1;
    }
    if (wantsTexture()) scene.picture = blank::makeTexture(scene.renderer);
    // The page calls back once a display refresh; main returns and the page keeps the rest.
    emscripten_set_main_loop_arg(refresh, &scene, 0, 0);
    return 0;
}
