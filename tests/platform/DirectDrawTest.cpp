// The off-screen frame draws most sprites and texts straight into its surface; the picture
// must be the one that SDL's renderer draws, in the same order.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "art/FontTable.h"
#include "art/SpriteArt.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlCanvas.h"

namespace velmora {
namespace {

struct Frame {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    Fonts fonts{VELMORA_FONT_DIR, gameFonts()};
    SdlCanvas canvas{renderer, fonts, paintSprite, spriteMetrics};
    explicit Frame(bool direct) {
        if (direct) canvas.drawDirectlyInto(surface);
        // The same scene frame after frame: drawn whole each time, so that the last frame
        // shows the pictures drawn directly.
        canvas.drawWholeFrames(true);
    }
    ~Frame() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Uint32 at(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
};

int channelGap(Uint32 a, Uint32 b) {
    int gap = 0;
    for (int shift = 0; shift < 24; shift += 8) {  // the colour; alpha is checked on its own
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                     static_cast<int>((b >> shift) & 0xff)));
    }
    return gap;
}

// Whether the pixel of one frame is found, within rounding, at the same place or next to
// it in the other frame.
bool nearMatch(const Frame& a, const Frame& b, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= 1280 || ny >= 720) continue;
            if (channelGap(a.at(x, y), b.at(nx, ny)) <= 2) return true;
        }
    }
    return false;
}

void scene(Canvas& c) {
    c.fillRect(0, 300, 1280, 200, Color{30, 70, 120, 255});
    c.drawSprite("spr_tecla", 10, 10);
    c.drawSprite("spr_branco", 1250, 700);  // partly off the screen
    c.drawSprite("spr_btn_jogar", 480, 250);
    c.drawSprite("spr_roda", 845, 400, 1.0, 0.0);
    c.drawSprite("spr_roda", 300, 400, 1.0, 40.0);  // turned: through the renderer
    c.drawSprite("spr_btn_sair", 480, 500, 0.5);    // faded: through the renderer
    c.setFont("font_quadro");
    c.setColor(Color{20, 20, 20, 255});
    c.drawText(30, 330, "AÇÃO");
    // Stretched and faded: through the renderer on both.
    c.drawSpriteScaled("spr_branco", 900, 40, 0.4, 1.0, 1.0);
    c.drawTextScaled(700, 600, "Ana", 0.6, 0.6, 1.0);
    c.drawTextScaled(900, 600, "Bia", 1.0, 1.0, 0.5);
    // Drawn last, over a sprite and a text: the order must hold across both paths.
    c.fillRect(0, 320, 200, 60, Color{200, 30, 30, 255});
    c.fillRect(400, 200, 300, 300, Color{0, 0, 0, 100});
}

TEST(DirectDraw, TheFrameIsTheRenderersFrame) {
    // With the fonts, so the labels of the buttons and of the wheel are drawn too.
    if (!TTF_WasInit()) {
        ASSERT_EQ(TTF_Init(), 0);
    }
    Frame viaRenderer(false), direct(true);
    for (Frame* f : {&viaRenderer, &direct}) {
        ASSERT_NE(f->renderer, nullptr);
        // A picture goes direct once it has been drawn a few times: the last frame has all.
        for (int i = 0; i < 4; ++i) {
            f->canvas.beginFrame(Color{24, 44, 92, 255});
            scene(f->canvas);
            f->canvas.endFrame();
            SDL_RenderPresent(f->renderer);
        }
    }
    // The turned wheel stands in a circle of radius 310 about (300, 400).
    auto inTurned = [](int x, int y) { return std::hypot(x + 0.5 - 300, y + 0.5 - 400) < 312; };
    int worst = 0, translucent = 0, turnedPixels = 0, turnedApart = 0;
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const int gap = channelGap(viaRenderer.at(x, y), direct.at(x, y));
            if (inTurned(x, y)) {
                ++turnedPixels;
                // One more level: the wheel's label pixels that SDL's blend left at alpha 253
                // are drawn turned as the opaque pixels they are.
                turnedApart += gap > 3 && !nearMatch(viaRenderer, direct, x, y);
            } else {
                worst = std::max(worst, gap);
            }
            translucent += (direct.at(x, y) >> 24) != 0xff;
        }
    }
    // Soft edges may round one way or the other; nothing else may differ.
    EXPECT_LE(worst, 2);
    EXPECT_EQ(translucent, 0);
    // Both pick the nearest pixel, by conventions a fraction of a pixel apart, so along
    // edges a pixel may match its neighbour instead; a wrong turn would move half the wheel.
    EXPECT_LT(turnedApart * 100, turnedPixels) << turnedApart << " of " << turnedPixels;
    // The red bar drawn last covers the text and the key under it.
    EXPECT_EQ(direct.at(100, 350) & 0xffffff, 0xc81e1eu);
}

}  // namespace
}  // namespace velmora
