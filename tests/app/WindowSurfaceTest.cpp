// A window whose renderer would draw on the processor draws with the game's own canvas
// straight into its surface, only what changed, and sends only the changed rectangles to the
// screen: frame after frame and at every size, the window must show exactly what the
// headless frame of that size shows (which PartialRedraw holds against frames drawn whole),
// and every pixel that changed must lie in a rectangle it sent.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/WindowStart.h"
#include "art/FontTable.h"
#include "art/ScreenLook.h"
#include "art/SpriteArt.h"
#include "platform/sdl/RendererKind.h"
#include "platform/sdl/SdlWindow.h"
#include "support/FrameDifference.h"
#include "support/Harness.h"

namespace velmora {
namespace {

using testing::Harness;

TEST(RendererKind, NamesTheRasterisersThatRunOnTheProcessor) {
    struct Case {
        const char* glRenderer;
        bool onProcessor;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
        // A GPU whose driver is built with LLVM is still a GPU.
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(softwareRasteriserName(c.glRenderer), c.onProcessor) << c.glRenderer;
    }
}

// The same frames drawn as the headless frame draws them, into a surface of the window's
// size; with whole, every frame drawn whole.
class HeadlessFrame {
  public:
    HeadlessFrame(int w, int h, bool whole = false)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          canvas_(renderer_, fonts_, paintSprite, spriteMetrics) {
        canvas_.drawDirectlyInto(surface_);
        canvas_.setOutputSize(w, h);
        canvas_.drawWholeFrames(whole);
    }
    ~HeadlessFrame() {
        canvas_.retarget(nullptr, nullptr);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    const SDL_Surface& draw(const Stage& stage) {
        canvas_.beginFrame(backgroundOf(stage.screen()));
        drawScreen(canvas_, stage);
        canvas_.endFrame();
        SDL_RenderPresent(renderer_);
        return *surface_;
    }

  private:
    Fonts fonts_{VELMORA_FONT_DIR, gameFonts()};
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    SdlCanvas canvas_;
};

// The window's pixels as a copy, to find what the next frame changes.
std::vector<Uint32> pixelsOf(const SDL_Surface& s) {
    std::vector<Uint32> out;
    for (int y = 0; y < s.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) out.push_back(row[x] & 0xffffff);
    }
    return out;
}

// The first pixel whose colour differs between two frames of one size, or empty.
std::string differing(const SDL_Surface& a, const SDL_Surface& b) {
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
        const auto* rowB =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
        for (int x = 0; x < a.w; ++x) {
            if (((rowA[x] ^ rowB[x]) & 0xffffff) != 0) {
                return std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return {};
}

// The first pixel that differs between before and s outside every one of the rectangles.
std::string unsentChange(const std::vector<Uint32>& before, const SDL_Surface& s,
                         const std::vector<SDL_Rect>& sent) {
    const std::vector<Uint32> now = pixelsOf(s);
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            const auto i = static_cast<std::size_t>(y * s.w + x);
            if (now[i] == before[i]) continue;
            const SDL_Point p{x, y};
            bool inside = false;
            for (const SDL_Rect& r : sent) inside = inside || SDL_PointInRect(&p, &r);
            if (!inside) return std::to_string(x) + "," + std::to_string(y);
        }
    }
    return {};
}

class WindowSurfaceDrawing : public ::testing::TestWithParam<SDL_Point> {
  protected:
    // SDL's software renderer on SDL's window with no screen: a window that draws on the
    // processor, with a surface of its own.
    SdlLibraries sdl_{{SDL_HINT_RENDER_DRIVER, "software"}, {SDL_HINT_VIDEODRIVER, "dummy"}};
};

TEST_P(WindowSurfaceDrawing, ShowsTheWholeFrameFromTheMenuThroughASpin) {
    ASSERT_TRUE(sdl_.ok()) << SDL_GetError();
    SdlWindow window("t", VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics);
    ASSERT_TRUE(window.ok()) << SDL_GetError();
    ASSERT_TRUE(window.drawsIntoSurface());
    const SDL_Point size = GetParam();
    SDL_SetWindowSize(window.window(), size.x, size.y);
    window.fitOutput();
    HeadlessFrame headless(size.x, size.y);
    Harness game;
    std::vector<Uint32> before;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            game.frames(1);
            window.readyFrame();
            SdlCanvas& canvas = window.canvas();
            canvas.beginFrame(backgroundOf(game.stage().screen()));
            drawScreen(canvas, game.stage());
            canvas.endFrame();
            window.present();
            const SDL_Surface* shown = SDL_GetWindowSurface(window.window());
            ASSERT_NE(shown, nullptr);
            ASSERT_EQ(shown->w, size.x);
            ASSERT_EQ(differing(*shown, headless.draw(game.stage())), "")
                << "frame " << game.frame() << " on " << game.screen();
            if (!before.empty()) {
                ASSERT_EQ(unsentChange(before, *shown, window.canvas().drawnBoxes()), "")
                    << "changed but not sent, frame " << game.frame() << " on " << game.screen();
            }
            before = pixelsOf(*shown);
        }
    };
    frames(3);
    game.click("BtnJogar");
    game.answer("Ana");
    frames(2);
    game.click("Btn1Jogador");
    for (int i = 0; i < 200 && game.screen() != "jogo"; ++i) frames(1);
    ASSERT_EQ(game.screen(), "jogo");
    frames(20);
    game.swipe(1000, 500);
    frames(60);
}

// The window's first size, one with bars above and below, one with bars beside, and a
// bigger one.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowSurfaceDrawing,
                         ::testing::Values(SDL_Point{1280, 720}, SDL_Point{1000, 640},
                                           SDL_Point{900, 400}, SDL_Point{1920, 1080}));

TEST(WindowSurfaceResize, DrawsTheNewSurfaceWholeAndKeepsDrawingInParts) {
    SdlLibraries sdl{{SDL_HINT_RENDER_DRIVER, "software"}, {SDL_HINT_VIDEODRIVER, "dummy"}};
    ASSERT_TRUE(sdl.ok()) << SDL_GetError();
    SdlWindow window("t", VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics);
    ASSERT_TRUE(window.drawsIntoSurface());
    Harness game;
    game.frames(30);
    auto draw = [&] {
        window.readyFrame();
        window.canvas().beginFrame(backgroundOf(game.stage().screen()));
        drawScreen(window.canvas(), game.stage());
        window.canvas().endFrame();
        window.present();
    };
    draw();
    // A still menu: nothing to draw again.
    draw();
    EXPECT_TRUE(window.canvas().drawnBoxes().empty());
    // Resized without the loop hearing of it yet: the frame goes to the new surface.
    for (const SDL_Point size : {SDL_Point{700, 500}, SDL_Point{1280, 720}}) {
        SDL_SetWindowSize(window.window(), size.x, size.y);
        draw();
        const SDL_Surface* shown = SDL_GetWindowSurface(window.window());
        ASSERT_EQ(shown->w, size.x);
        ASSERT_EQ(window.canvas().drawnBoxes().size(), 1u);
        EXPECT_EQ(window.canvas().drawnBoxes()[0].w, size.x);
        EXPECT_EQ(window.canvas().drawnBoxes()[0].h, size.y);
        HeadlessFrame whole(size.x, size.y, true);
        EXPECT_EQ(testing::frameDifference(*shown, whole.draw(game.stage())).pixels, 0);
        draw();
        EXPECT_TRUE(window.canvas().drawnBoxes().empty());
    }
}

TEST(WindowSurfaceChoice, TheRendererWhenAskedFor) {
    SdlLibraries sdl{{SDL_HINT_RENDER_DRIVER, "software"}, {SDL_HINT_VIDEODRIVER, "dummy"}};
    ASSERT_TRUE(sdl.ok()) << SDL_GetError();
    SdlWindow window("t", VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics,
                     WindowDrawing::Renderer);
    ASSERT_TRUE(window.ok());
    EXPECT_FALSE(window.drawsIntoSurface());
    EXPECT_EQ(windowDrawingNamed("surface"), WindowDrawing::Surface);
    EXPECT_EQ(windowDrawingNamed("renderer"), WindowDrawing::Renderer);
    EXPECT_EQ(windowDrawingNamed(nullptr), WindowDrawing::Pick);
    EXPECT_EQ(windowDrawingNamed("gpu"), WindowDrawing::Pick);
}

}  // namespace
}  // namespace velmora
