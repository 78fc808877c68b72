// On a GPU the backdrop's bands are made once into a picture a pixel wide and copied
// across the stage in one call, around the turned wheel's opaque disk; the frame must be
// the one that filling every band shows, at every size of the output.
// Needs OpenGL: without it (SDL's dummy video, as the unit tests run) the cases are
// skipped; `ctest` runs them again on Xvfb, where VELMORA_NEED_GL makes a missing GL fail.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/FontTable.h"
#include "art/ScreenLook.h"
#include "art/SpriteArt.h"
#include "platform/sdl/SdlCanvas.h"
#include "support/Harness.h"

namespace velmora {
namespace {

using testing::Harness;

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    GlWindow(int w, int h) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("t", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (window) {
            renderer = SDL_CreateRenderer(window, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        }
    }
    ~GlWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::vector<Uint32> drawn(SdlCanvas& canvas, SDL_Renderer* renderer, const Stage& stage, int w,
                          int h) {
    canvas.beginFrame(backgroundOf(stage.screen()));
    drawScreen(canvas, stage);
    canvas.endFrame();
    std::vector<Uint32> pixels(static_cast<std::size_t>(w * h));
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    return pixels;
}

int channelGap(Uint32 a, Uint32 b) {
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                     static_cast<int>((b >> shift) & 0xff)));
    }
    return gap;
}

class GpuBackdrop : public ::testing::TestWithParam<SDL_Point> {};

TEST_P(GpuBackdrop, CopiedAsTheBandsWouldBeFilled) {
    const SDL_Point size = GetParam();
    GlWindow gl(size.x, size.y);
    if (!gl.renderer) {
        if (std::getenv("VELMORA_NEED_GL")) FAIL() << "no OpenGL renderer: " << SDL_GetError();
        GTEST_SKIP() << "no OpenGL renderer here";
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(gl.renderer, &w, &h);
    Fonts fonts(VELMORA_FONT_DIR, gameFonts());
    SdlCanvas kept(gl.renderer, fonts, paintSprite, spriteMetrics);
    SdlCanvas filled(gl.renderer, fonts, paintSprite, spriteMetrics);
    filled.keepBackdrop(false);
    for (SdlCanvas* c : {&kept, &filled}) c->setOutputSize(w, h);
    // Where a band's edge falls exactly on the centre of a row, the picture takes the band
    // below and a GPU's fill may take either: neighbouring bands differ by a level or two.
    // At the game's own size every edge lies between rows, and the frames are the same.
    const int allowed = size.x == 1280 && size.y == 720 ? 0 : 2;
    Harness game;
    const auto compare = [&](const char* when) {
        const std::vector<Uint32> a = drawn(kept, gl.renderer, game.stage(), w, h);
        const std::vector<Uint32> b = drawn(filled, gl.renderer, game.stage(), w, h);
        for (std::size_t i = 0; i < a.size(); ++i) {
            ASSERT_LE(channelGap(a[i], b[i]), allowed)
                << when << ": pixel " << i % static_cast<std::size_t>(w) << ","
                << i / static_cast<std::size_t>(w) << std::hex << ", " << a[i] << " against "
                << b[i];
        }
    };
    game.frames(30);
    compare("the menu");
    game.click("BtnJogar");
    game.answer("Ana");
    game.frames(2);
    game.click("Btn1Jogador");
    ASSERT_TRUE(game.until("jogo"));
    // Past the few drawings after which the wheel's outline is read, and so its opaque disk
    // is known and left out of the copy.
    game.frames(80);
    compare("the wheel screen");
    game.swipe(1000, 500);
    for (int i = 0; i < 12; ++i) {
        game.frames(7);
        compare("the wheel turning");
    }
}

// The window's first size, with bars above and below, with bars beside, and a bigger one.
INSTANTIATE_TEST_SUITE_P(Sizes, GpuBackdrop,
                         ::testing::Values(SDL_Point{1280, 720}, SDL_Point{1000, 640},
                                           SDL_Point{900, 400}, SDL_Point{1920, 1080}));

}  // namespace
}  // namespace velmora
