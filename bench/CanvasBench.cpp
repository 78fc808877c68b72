// Drawing costs of the headless frame: the software renderer draws what a screenshot shows,
// so these are the costs of the pieces of a frame on a device without a GPU path.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>

#include "art/FontTable.h"
#include "art/SpriteArt.h"
#include "platform/sdl/Offscreen.h"

namespace {

using namespace velmora;

// Each frame drawn whole, so that every piece is drawn every time and timed.
Offscreen& offscreen() {
    static Offscreen screen(VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics);
    screen.canvas().drawWholeFrames(true);
    return screen;
}

// The wheel turning: a new angle every frame, as while it spins; drawn whole each frame, or
// as the game draws, only what changed since the frame before (the wheel's own square).
void wheelTurning(benchmark::State& state, VectorPath path, bool whole) {
    Offscreen screen(VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics, path);
    SdlCanvas& canvas = screen.canvas();
    canvas.drawWholeFrames(whole);
    double angle = 0;
    for (auto _ : state) {
        canvas.beginFrame(Color{24, 42, 86, 255});
        canvas.drawSprite("spr_roda", 845, 400, 1.0, angle);
        canvas.endFrame();
        angle += 7.3;
        if (angle > 360) angle -= 360;
    }
}

// Once for each vector path this processor has; the report's header names them.
const bool kWheelRegistered = [] {
    std::string names;
    for (const VectorPath path : vectorPaths())
        names += std::string(names.empty() ? "" : " ") + vectorPathName(path);
    benchmark::AddCustomContext("vector paths measured", names);
    for (const VectorPath path : vectorPaths()) {
        const std::string name = vectorPathName(path);
        benchmark::RegisterBenchmark(("BM_DrawWheelTurning/" + name).c_str(),
                                     [path](benchmark::State& s) { wheelTurning(s, path, true); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_DrawWheelTurningInParts/" + name).c_str(),
                                     [path](benchmark::State& s) { wheelTurning(s, path, false); })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

void BM_DrawWheelAtRest(benchmark::State& state) {
    SdlCanvas& canvas = offscreen().canvas();
    for (auto _ : state) {
        canvas.beginFrame(Color{24, 42, 86, 255});
        canvas.drawSprite("spr_roda", 845, 400, 1.0, 0.0);
        canvas.endFrame();
    }
}
BENCHMARK(BM_DrawWheelAtRest)->Unit(benchmark::kMicrosecond);

// A frame's clear alone: the floor under every other figure here.
void BM_ClearFrame(benchmark::State& state) {
    SdlCanvas& canvas = offscreen().canvas();
    for (auto _ : state) {
        canvas.beginFrame(Color{24, 42, 86, 255});
        canvas.endFrame();
    }
}
BENCHMARK(BM_ClearFrame)->Unit(benchmark::kMicrosecond);

// A score that changes every frame is a new text every frame.
void BM_DrawChangingText(benchmark::State& state) {
    SdlCanvas& canvas = offscreen().canvas();
    long long points = 0;
    for (auto _ : state) {
        canvas.beginFrame(Color{24, 42, 86, 255});
        canvas.setFont("font_responder_info");
        canvas.setColor(Color{149, 106, 14, 255});
        canvas.drawText(40, 90, std::to_string(points += 100));
        canvas.endFrame();
    }
}
BENCHMARK(BM_DrawChangingText)->Unit(benchmark::kMicrosecond);

void BM_DrawSameText(benchmark::State& state) {
    SdlCanvas& canvas = offscreen().canvas();
    for (auto _ : state) {
        canvas.beginFrame(Color{24, 42, 86, 255});
        canvas.setFont("font_responder_info");
        canvas.setColor(Color{149, 106, 14, 255});
        canvas.drawText(40, 90, "Dica: País  valendo: 1000  jogador 1: 0");
        canvas.endFrame();
    }
}
BENCHMARK(BM_DrawSameText)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The first frame of the menu paints its sprites: this is that share of a start.
void BM_PaintMenuSprites(benchmark::State& state) {
    SDL_Renderer* renderer = offscreen().canvas().renderer();
    velmora::Fonts fonts(VELMORA_FONT_DIR, velmora::gameFonts());
    const char* sprites[] = {"spr_btn_jogar", "spr_btn_placar", "spr_btn_sair", "spr_som_ativo",
                             "spr_google_services_entrar"};
    for (auto _ : state) {
        velmora::SdlCanvas canvas(renderer, fonts, velmora::paintSprite, velmora::spriteMetrics);
        canvas.beginFrame(velmora::Color{24, 42, 86, 255});
        for (const char* s : sprites) canvas.drawSprite(s, 100, 100, 1.0, 0.0);
        canvas.endFrame();
    }
}
BENCHMARK(BM_PaintMenuSprites)->Unit(benchmark::kMicrosecond);

// The wheel is painted once per visit of a scale: at the first wheel screen.
void BM_PaintWheel(benchmark::State& state) {
    SDL_Renderer* renderer = offscreen().canvas().renderer();
    velmora::Fonts fonts(VELMORA_FONT_DIR, velmora::gameFonts());
    for (auto _ : state) {
        velmora::SdlCanvas canvas(renderer, fonts, velmora::paintSprite, velmora::spriteMetrics);
        canvas.beginFrame(velmora::Color{24, 42, 86, 255});
        canvas.drawSprite("spr_roda", 640, 360, 1.0, 0.0);
        canvas.endFrame();
    }
}
BENCHMARK(BM_PaintWheel)->Unit(benchmark::kMicrosecond);

}  // namespace
