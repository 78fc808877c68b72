// The game draws on its 16:9 stage and nowhere else: on an output of another shape the
// bars beside or above the stage stay black, whatever a screen lays past the stage's edges,
// drawn through SDL's renderer or straight into the frame's surface.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "art/FontTable.h"
#include "art/SpriteArt.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlCanvas.h"

namespace velmora {
namespace {

struct Output {
    const char* label;
    int w, h;
    bool direct;  // drawn straight into the surface, or through SDL's renderer
};

// The stage within an output of that size: the largest 16:9 box, centred.
SDL_Rect stageOf(int w, int h) {
    const double s = std::min(w / 1280.0, h / 720.0);
    const int x = static_cast<int>((w - 1280 * s) / 2), y = static_cast<int>((h - 720 * s) / 2);
    return {x, y, static_cast<int>(std::ceil(1280 * s)), static_cast<int>(std::ceil(720 * s))};
}

// Whatever lies past the stage's four edges: a fill wider and taller than the screen, a
// button half off its right edge, a key row above its top, a text below its bottom, a
// turned wheel larger than the screen.
void drawPastTheEdges(Canvas& c) {
    c.fillRect(-200, 300, 1680, 40, {250, 250, 250, 255});
    c.fillRect(600, -200, 40, 1120, {250, 250, 250, 255});
    c.drawSprite("spr_btn_menu", 1140, 600);
    c.drawSprite("spr_tecla", -40, -50);
    c.drawSprite("spr_tecla", 1240, 690);
    c.setFont("font_titulo");
    c.setColor({255, 255, 0, 255});
    c.drawText(900, 690, "VELMORA VELMORA");
    c.drawText(-150, 100, "VELMORA");
    c.drawSpriteScaled("spr_btn_jogar", 1100, 100, 2, 2, 0.5);
}

TEST(StageClip, NothingIsDrawnIntoTheBars) {
    if (!TTF_WasInit()) {
        ASSERT_EQ(TTF_Init(), 0);
    }
    const Output outputs[] = {
        {"a 19.5:9 phone, direct", 1950, 900, true}, {"a 19.5:9 phone, renderer", 1950, 900, false},
        {"a 4:3 tablet, direct", 1536, 1152, true},  {"a 4:3 tablet, renderer", 1536, 1152, false},
        {"odd sizes, direct", 1001, 333, true},      {"odd sizes, renderer", 641, 999, false},
    };
    for (const Output& o : outputs) {
        SCOPED_TRACE(o.label);
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, o.w, o.h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        {
            Fonts fonts(VELMORA_FONT_DIR, gameFonts());
            SdlCanvas canvas(renderer, fonts, paintSprite, spriteMetrics);
            canvas.setOutputSize(o.w, o.h);
            if (o.direct) canvas.drawDirectlyInto(surface);
            // The second frame is drawn only where it changed from the first.
            for (int frame = 0; frame < 2; ++frame) {
                canvas.beginFrame({30, 60, 120, 255});
                drawPastTheEdges(canvas);
                if (frame == 1) canvas.fillRect(1200, 10, 300, 30, {250, 0, 0, 255});
                canvas.endFrame();
            }
        }
        const SDL_Rect stage = stageOf(o.w, o.h);
        const auto* px = static_cast<const Uint32*>(surface->pixels);
        int inBars = 0, onStageEdge = 0;
        for (int y = 0; y < o.h; ++y) {
            for (int x = 0; x < o.w; ++x) {
                const SDL_Point p{x, y};
                const Uint32 rgb = px[y * surface->pitch / 4 + x] & 0xffffff;
                if (!SDL_PointInRect(&p, &stage)) {
                    inBars += rgb != 0;
                } else if (x == stage.x || x == stage.x + stage.w - 1) {
                    onStageEdge += rgb != 0x1e3c78u;
                }
            }
        }
        EXPECT_EQ(inBars, 0) << "pixels drawn outside the stage " << stage.x << "," << stage.y
                             << " " << stage.w << "x" << stage.h;
        EXPECT_GT(onStageEdge, 0) << "what crosses the stage's edge is drawn up to it";
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
}

}  // namespace
}  // namespace velmora
