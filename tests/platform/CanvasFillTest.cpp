// How the canvas fills a frame: the game screen in its background colour, black bars
// beside it when the output has another shape, opaque rectangles replacing what is under
// them and translucent ones blending with it.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "art/FontTable.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlCanvas.h"

namespace velmora {
namespace {

struct Output {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Output(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Output() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Color at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        SDL_Color c{};
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &c.r, &c.g, &c.b,
                    &c.a);
        return c;
    }
};

void expectColour(SDL_Color c, int r, int g, int b, const char* where) {
    EXPECT_EQ(c.r, r) << where;
    EXPECT_EQ(c.g, g) << where;
    EXPECT_EQ(c.b, b) << where;
}

constexpr Color kBackground{30, 60, 120, 255};

TEST(CanvasFill, BackgroundCoversTheGameScreenAndBarsStayBlack) {
    struct Case {
        int w, h;
        int barX, barY;  // a pixel of a bar, or -1 when the game screen fills the output
    };
    const Case cases[] = {
        {1280, 720, -1, -1},                          // the headless frame
        {1920, 1080, -1, -1},                         // the same shape, scaled
        {640, 360, -1, -1},    {1600, 720, 20, 360},  // wider: bars left and right
        {1280, 1000, 640, 20},                        // taller: bars above and below
    };
    Fonts fonts(VELMORA_FONT_DIR, gameFonts());
    for (const Case& c : cases) {
        Output out(c.w, c.h);
        ASSERT_NE(out.renderer, nullptr);
        SdlCanvas canvas(
            out.renderer, fonts, [](SDL_Renderer*, Fonts&, const std::string&, double) {},
            [](const std::string&) { return SDL_FRect{}; });
        canvas.setOutputSize(c.w, c.h);
        // A frame of another colour first: nothing of it may be left over.
        canvas.beginFrame(Color{250, 250, 250, 255});
        canvas.endFrame();
        canvas.beginFrame(kBackground);
        canvas.endFrame();
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        expectColour(out.at(c.w / 2, c.h / 2), 30, 60, 120, "centre");
        if (c.barX < 0) {
            expectColour(out.at(0, 0), 30, 60, 120, "top-left corner");
            expectColour(out.at(c.w - 1, c.h - 1), 30, 60, 120, "bottom-right corner");
        } else {
            expectColour(out.at(c.barX, c.barY), 0, 0, 0, "bar");
            expectColour(out.at(c.w - 1 - c.barX, c.h - 1 - c.barY), 0, 0, 0, "other bar");
        }
    }
}

TEST(CanvasFill, OpaqueRectanglesReplaceAndTranslucentOnesBlend) {
    Fonts fonts(VELMORA_FONT_DIR, gameFonts());
    Output out(1280, 720);
    ASSERT_NE(out.renderer, nullptr);
    SdlCanvas canvas(
        out.renderer, fonts, [](SDL_Renderer*, Fonts&, const std::string&, double) {},
        [](const std::string&) { return SDL_FRect{}; });
    canvas.beginFrame(kBackground);
    canvas.fillRect(100, 100, 50, 50, Color{200, 0, 0, 255});
    canvas.fillRect(300, 100, 50, 50, Color{0, 0, 0, 128});
    canvas.endFrame();
    expectColour(out.at(120, 120), 200, 0, 0, "opaque");
    const SDL_Color dimmed = out.at(320, 120);
    EXPECT_NEAR(dimmed.r, 15, 2);
    EXPECT_NEAR(dimmed.g, 30, 2);
    EXPECT_NEAR(dimmed.b, 60, 2);
    expectColour(out.at(200, 120), 30, 60, 120, "between them");
}

// A backdrop of opaque bands from the top stands in for the clear; whatever the bands
// leave uncovered, and whatever follows them, still sits on the cleared background.
TEST(CanvasFill, BandsFromTheTopReplaceTheClear) {
    struct Case {
        const char* what;
        double bandsTo;    // how far down the bands reach
        double firstBand;  // where the first band starts
    };
    const Case cases[] = {
        {"bands over the whole screen", 720, 0},
        {"bands over the top half", 360, 0},
        {"bands starting below the top do not count", 720, 36},
    };
    Fonts fonts(VELMORA_FONT_DIR, gameFonts());
    for (const Case& c : cases) {
        Output out(1280, 720);
        ASSERT_NE(out.renderer, nullptr);
        SdlCanvas canvas(
            out.renderer, fonts, [](SDL_Renderer*, Fonts&, const std::string&, double) {},
            [](const std::string&) { return SDL_FRect{}; });
        // Something of the last frame everywhere, which the new one must hide.
        canvas.beginFrame(Color{250, 250, 250, 255});
        canvas.endFrame();
        canvas.beginFrame(kBackground);
        for (double y = c.firstBand; y < c.bandsTo; y += 18) {
            canvas.fillRect(0, y, 1280, 19, Color{10, 20, static_cast<unsigned char>(y / 4), 255});
        }
        canvas.fillRect(600, 10, 20, 20, Color{0, 255, 0, 128});  // over the bands
        canvas.endFrame();
        SCOPED_TRACE(c.what);
        const int inBand = static_cast<int>(c.firstBand) + 5;
        expectColour(out.at(20, inBand), 10, 20, static_cast<int>(c.firstBand / 4), "in a band");
        if (c.bandsTo < 720) expectColour(out.at(20, 700), 30, 60, 120, "below the bands");
        if (c.firstBand > 0) expectColour(out.at(20, 5), 30, 60, 120, "above the bands");
        const SDL_Color over = out.at(610, 20);
        EXPECT_GT(over.g, 100);  // the translucent square was drawn over the band
    }
}

// After the renderer lost its textures, every sprite is painted again when next drawn,
// and only then.
TEST(CanvasFill, ForgottenPicturesArePaintedAgain) {
    Fonts fonts(VELMORA_FONT_DIR, gameFonts());
    Output out(1280, 720);
    ASSERT_NE(out.renderer, nullptr);
    int painted = 0;
    SdlCanvas canvas(
        out.renderer, fonts,
        [&painted](SDL_Renderer* r, Fonts&, const std::string&, double) {
            ++painted;
            SDL_SetRenderDrawColor(r, 0, 200, 0, 255);
            SDL_RenderClear(r);
        },
        [](const std::string&) {
            return SDL_FRect{0, 0, 40, 40};
        });
    auto frame = [&] {
        canvas.beginFrame(kBackground);
        canvas.drawSprite("spr_erro", 100, 100, 1.0, 0.0);
        canvas.endFrame();
    };
    frame();
    frame();
    EXPECT_EQ(painted, 1);
    canvas.forgetPictures();
    EXPECT_EQ(painted, 1);
    frame();
    EXPECT_EQ(painted, 2);
    expectColour(out.at(120, 120), 0, 200, 0, "the sprite, painted again");
}

}  // namespace
}  // namespace velmora
