// Sprites and texts drawn stretched or set at another size: a tile turning over, a name
// made smaller to fit its place, a value that swells and fades.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <functional>

#include "art/FontTable.h"
#include "art/SpriteArt.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlCanvas.h"

namespace velmora {
namespace {

constexpr Color kBackground{30, 60, 120, 255};

// One frame drawn off-screen, whole, as a screenshot is.
class Picture {
  public:
    explicit Picture(const std::function<void(Canvas&)>& draw) {
        if (!TTF_WasInit()) TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        Fonts fonts(VELMORA_FONT_DIR, gameFonts());
        SdlCanvas canvas(renderer_, fonts, paintSprite, spriteMetrics);
        canvas.drawDirectlyInto(surface_);
        canvas.beginFrame(kBackground);
        draw(canvas);
        canvas.endFrame();
    }
    ~Picture() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Uint32 at(int x, int y) const {
        return static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x] & 0xffffff;
    }
    bool background(int x, int y) const { return at(x, y) == 0x1e3c78u; }
    // The columns from x0 to x1 (excluded) in rows y0 to y1 that hold anything drawn.
    int drawnColumns(int x0, int x1, int y0, int y1) const {
        int n = 0;
        for (int x = x0; x < x1; ++x) {
            bool any = false;
            for (int y = y0; y < y1 && !any; ++y) any = !background(x, y);
            n += any;
        }
        return n;
    }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST(ScaledDrawing, ASpriteStretchesAboutItsOrigin) {
    // The stop button is 170 units wide with its origin at its left edge.
    const Picture whole([](Canvas& c) { c.drawSprite("spr_btn_parar", 100, 100); });
    const Picture half([](Canvas& c) { c.drawSpriteScaled("spr_btn_parar", 100, 100, 0.5, 1, 1); });
    const Picture none([](Canvas& c) { c.drawSpriteScaled("spr_btn_parar", 100, 100, 0, 1, 1); });
    EXPECT_NEAR(whole.drawnColumns(90, 300, 100, 160), 170, 1);
    EXPECT_NEAR(half.drawnColumns(90, 300, 100, 160), 85, 1);
    EXPECT_TRUE(half.background(200, 130));
    EXPECT_EQ(none.drawnColumns(90, 300, 100, 160), 0);
}

TEST(ScaledDrawing, TextAtAnotherSizeKeepsItsCornerAndGrowsWithTheScale) {
    auto word = [](double sx, double sy) {
        return Picture([=](Canvas& c) {
            c.setFont("font_quadro");
            c.setColor({0, 0, 0, 255});
            c.drawTextScaled(100, 100, "MAÇÃ", sx, sy, 1);
        });
    };
    const int full = word(1, 1).drawnColumns(0, 1280, 0, 720);
    ASSERT_GT(full, 100);
    for (const double s : {0.5, 0.75, 1.5}) {
        const Picture p = word(s, s);
        EXPECT_NEAR(p.drawnColumns(0, 1280, 0, 720), full * s, full * 0.06) << s;
        EXPECT_EQ(p.drawnColumns(0, 99, 0, 720), 0) << "nothing left of the corner at " << s;
    }
    // Squeezed one way only, as a letter turning with its tile.
    EXPECT_NEAR(word(0.3, 1).drawnColumns(0, 1280, 0, 720), full * 0.3, full * 0.06);
}

TEST(ScaledDrawing, AFadedTextBlendsWithWhatIsUnderIt) {
    auto block = [](double alpha) {
        return Picture([=](Canvas& c) {
            c.setFont("font_titulo");
            c.setColor({255, 255, 255, 255});
            c.drawTextScaled(100, 100, "\u2588", 1, 1, alpha);
        });
    };
    // The middle of a full block glyph: white, half way, or the background.
    const Picture solid = block(1), faded = block(0.5), gone = block(0);
    const int x = 100 + 15, y = 100 + 40;
    EXPECT_EQ(solid.at(x, y), 0xffffffu);
    const Uint32 mid = faded.at(x, y);
    EXPECT_NEAR(static_cast<int>(mid >> 16 & 0xff), (255 + 30) / 2, 3);
    EXPECT_NEAR(static_cast<int>(mid & 0xff), (255 + 120) / 2, 3);
    EXPECT_TRUE(gone.background(x, y));
}

}  // namespace
}  // namespace velmora
