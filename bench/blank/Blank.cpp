// The least an SDL2 game of Velmora's kind must do: start video and audio, open one font,
// make a 1280 x 720 renderer, clear and present. `make bench` measures the game against it.
//
//   velmora_blank [--window] [--texture] [--frames N] [--idle SECONDS]
//
// Off-screen (the default) it draws into a software renderer, as the headless game does;
// with --window into a window, as the windowed game does. After its first present it draws
// N more frames (each copying one full-screen texture with --texture), then, with --idle,
// waits on events at 60 ticks a second for SECONDS without drawing, and ends.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BlankWork.h"

namespace {

struct Args {
    bool window = false;
    bool texture = false;
    long frames = 0;
    double idleSeconds = -1;
};

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--window") {
            a.window = true;
        } else if (arg == "--texture") {
            a.texture = true;
        } else if (arg == "--frames" && hasValue) {
            a.frames = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--idle" && hasValue) {
            a.idleSeconds = std::strtod(argv[++i], nullptr);
        } else {
            std::fprintf(stderr, "velmora_blank: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    return a.frames >= 0;
}

// Waits until the given tick of the performance counter, handling events meanwhile;
// false once the window is closed.
bool waitUntil(Uint64 deadline) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline) return true;
        const auto ms = static_cast<int>(((deadline - now) * 1000 + frequency - 1) / frequency);
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, ms)) {
            do {
                if (e.type == SDL_QUIT) return false;
            } while (SDL_PollEvent(&e));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) return 2;
    TTF_Font* font = blank::start("velmora_blank");
    if (!font) return 1;

    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (args.window) {
        window = SDL_CreateWindow("velmora_blank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window) {
            renderer = SDL_CreateRenderer(window, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
    } else {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    if (!renderer) {
        std::fprintf(stderr, "velmora_blank: cannot make a renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* picture = args.texture ? blank::makeTexture(renderer) : nullptr;

    blank::drawFrame(renderer, picture);

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 tick = frequency / 60;
    Uint64 next = SDL_GetPerformanceCounter() + tick;
    bool open = true;
    for (long i = 0; i < args.frames && open; ++i) {
        blank::drawFrame(renderer, picture);
        // A window is held to 60 frames a second, as the game's is; off-screen runs flat out.
        if (args.window) {
            open = waitUntil(next);
            next += tick;
        }
    }
    if (args.idleSeconds >= 0) {
        const Uint64 end = SDL_GetPerformanceCounter() +
                           static_cast<Uint64>(args.idleSeconds * static_cast<double>(frequency));
        next = SDL_GetPerformanceCounter() + tick;
        while (open && next < end) {
            open = waitUntil(next);
            next += tick;
        }
    }

    if (picture) SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
