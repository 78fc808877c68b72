// The least an SDL2 game of Velmora's kind must do: start video and audio, open one font,
// make a 1280 x 720 renderer, clear and present. `make bench` measures the game against it.
//
//   velmora_blank [--window [--surface | --turned] [--unpaced]] [--texture] [--frames N]
//                 [--idle SECONDS]
//
// Off-screen (the default) it draws into a software renderer, as the headless game does;
// with --window into a window, as the windowed game does. After its first present it draws
// N more frames (each copying one full-screen texture with --texture), then, with --idle,
// waits on events at 60 ticks a second for SECONDS without drawing, and ends.
// In a window, --surface writes a whole 1280 x 720 frame into the window's own surface and
// presents it, the least a window without a GPU must do a frame; --turned clears and copies
// one 620-pixel picture turned a little further each frame, the least a GPU's spinning
// wheel needs. --unpaced draws the frames one after the other instead of 60 a second.
// At the end it prints the main thread's CPU seconds over the N frames.
#include <SDL.h>
#include <SDL_ttf.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BlankWork.h"

namespace {

struct Args {
    bool window = false;
    bool texture = false;
    bool surface = false;
    bool turned = false;
    bool unpaced = false;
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
        } else if (arg == "--surface") {
            a.surface = true;
        } else if (arg == "--turned") {
            a.turned = true;
        } else if (arg == "--unpaced") {
            a.unpaced = true;
        } else if (arg == "--frames" && hasValue) {
            a.frames = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--idle" && hasValue) {
            a.idleSeconds = std::strtod(argv[++i], nullptr);
        } else {
            std::fprintf(stderr, "velmora_blank: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    return a.frames >= 0 && !(a.surface && a.turned) && (a.window || !(a.surface || a.turned));
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A whole frame's pixels, written into the window's surface row by row and presented.
void surfaceFrame(SDL_Window* window, const std::vector<Uint32>& frame) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || s->format->BytesPerPixel != 4) return;
    const int w = s->w < 1280 ? s->w : 1280, h = s->h < 720 ? s->h : 720;
    for (int y = 0; y < h; ++y) {
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, &frame[std::size_t(y) * 1280],
                    std::size_t(w) * 4);
    }
    SDL_UpdateWindowSurface(window);
}

// The background, a 620-pixel picture turned about its middle, and the present.
void turnedFrame(SDL_Renderer* r, SDL_Texture* wheel, long i) {
    SDL_SetRenderDrawColor(r, 20, 40, 90, 255);
    SDL_RenderClear(r);
    const SDL_FRect to{535, 50, 620, 620};
    SDL_RenderCopyExF(r, wheel, nullptr, &to, static_cast<double>(i) * 7.3, nullptr, SDL_FLIP_NONE);
    SDL_RenderPresent(r);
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
    std::vector<Uint32> frame;
    if (args.window && args.surface) {
        // Shown as the game shows its surface: through the X server's shared memory unless
        // the environment says otherwise.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_NORMAL);
        window = SDL_CreateWindow("velmora_blank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window || !SDL_GetWindowSurface(window)) {
            std::fprintf(stderr, "velmora_blank: no window surface: %s\n", SDL_GetError());
            return 1;
        }
        frame = blank::framePixels();
    } else if (args.window) {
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
    if (!renderer && frame.empty()) {
        std::fprintf(stderr, "velmora_blank: cannot make a renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* picture = args.texture ? blank::makeTexture(renderer) : nullptr;
    SDL_Texture* wheel = args.turned ? blank::makeWheel(renderer) : nullptr;
    const auto draw = [&](long i) {
        if (!frame.empty()) {
            surfaceFrame(window, frame);
        } else if (wheel) {
            turnedFrame(renderer, wheel, i);
        } else {
            blank::drawFrame(renderer, picture);
        }
        SDL_PumpEvents();
    };

    draw(0);

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 tick = frequency / 60;
    Uint64 next = SDL_GetPerformanceCounter() + tick;
    bool open = true;
    const double start = threadSeconds();
    for (long i = 0; i < args.frames && open; ++i) {
        draw(i + 1);
        // A window is held to 60 frames a second, as the game's is; off-screen runs flat out.
        if (args.window && !args.unpaced) {
            open = waitUntil(next);
            next += tick;
        }
    }
    std::printf("main_cpu %.6f\n", threadSeconds() - start);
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
    if (wheel) SDL_DestroyTexture(wheel);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
