// The off-screen frame fills its rectangles itself instead of through SDL's renderer, and
// leaves alone what a turned picture drawn later covers: the frame must be the one SDL's
// renderer would have filled, and nothing of the frame before may show through.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/FontTable.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlCanvas.h"

namespace velmora {
namespace {

// A round sprite, opaque but for one clear pixel 25 pixels right of its centre, which the
// backdrop under it must show through.
constexpr int kDisk = 120;
void paintDisk(SDL_Renderer* r, Fonts&, const std::string&, double) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    for (int y = 0; y < kDisk; ++y) {
        const double dy = y + 0.5 - kDisk / 2.0;
        const double half = std::sqrt(std::max(0.0, 58.0 * 58.0 - dy * dy));
        SDL_SetRenderDrawColor(r, 200, static_cast<Uint8>(y * 2), 40, 255);
        const SDL_FRect row{static_cast<float>(kDisk / 2.0 - half), static_cast<float>(y),
                            static_cast<float>(2 * half), 1};
        SDL_RenderFillRectF(r, &row);
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderDrawPoint(r, kDisk / 2 + 25, kDisk / 2);
}

SDL_FRect diskMetrics(const std::string&) {
    return SDL_FRect{kDisk / 2.0f, kDisk / 2.0f, kDisk, kDisk};
}

struct Frame {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Fonts fonts{VELMORA_FONT_DIR, gameFonts()};
    std::unique_ptr<SdlCanvas> canvas;
    Frame(int w, int h, bool direct) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) return;
        canvas = std::make_unique<SdlCanvas>(renderer, fonts, paintDisk, diskMetrics);
        if (direct) canvas->drawDirectlyInto(surface);
    }
    ~Frame() {
        canvas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    // The first pixel where the two frames differ at all, or -1.
    int firstDifference(const Frame& o) const {
        for (int y = 0; y < surface->h; ++y) {
            const auto* a = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            const auto* b = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(o.surface->pixels) + y * o.surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                if (a[x] != b[x]) return y * surface->w + x;
            }
        }
        return -1;
    }
};

struct Fill {
    double x, y, w, h;
    Color color;
};

// Rectangles whose corners and sizes fall between pixels, a rectangle thinner than a pixel,
// one partly off the screen, and a backdrop band under them all.
const Fill kFills[] = {
    {0, 0, 1280, 300, {10, 20, 30, 255}},        {10.5, 20.25, 100.75, 50.5, {200, 0, 0, 255}},
    {300.9, 10.1, 0.4, 80, {0, 200, 0, 255}},    {-20.5, 200.7, 60.2, 0.3, {0, 0, 200, 255}},
    {1200.2, 650.6, 200, 200, {90, 90, 0, 255}}, {640, 360, 33.3, 33.3, {1, 2, 3, 255}},
};

void drawFills(SdlCanvas& canvas, double shift) {
    canvas.beginFrame(Color{24, 44, 92, 255});
    for (const Fill& f : kFills) canvas.fillRect(f.x + shift, f.y, f.w, f.h, f.color);
    canvas.endFrame();
}

TEST(DirectFill, FillsThePixelsThatSdlsRendererFills) {
    // The headless size, a scale that puts corners between pixels, and one with bars.
    const SDL_Point sizes[] = {{1280, 720}, {1000, 563}, {1600, 720}};
    for (const SDL_Point size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        Frame viaRenderer(size.x, size.y, false), direct(size.x, size.y, true);
        ASSERT_TRUE(viaRenderer.canvas && direct.canvas) << SDL_GetError();
        for (Frame* f : {&viaRenderer, &direct}) f->canvas->setOutputSize(size.x, size.y);
        // Drawn whole, then with the rectangles moved, which the direct frame draws again
        // only within the parts that changed.
        for (const double shift : {0.0, 7.7, 7.7, 0.25}) {
            drawFills(*viaRenderer.canvas, shift);
            drawFills(*direct.canvas, shift);
            const int at = direct.firstDifference(viaRenderer);
            EXPECT_EQ(at, -1) << "shifted by " << shift << ", at x " << at % size.x << " y "
                              << at / size.x;
        }
    }
}

TEST(DirectFill, NothingOfTheLastFrameShowsUnderATurnedPicture) {
    // The same frame drawn after two frames of different colours: where the backdrop is
    // not filled, the turned picture must cover it, or the old colours would show.
    for (const double angle : {0.5, 17.0, 45.0, 90.0, 133.3, 270.0}) {
        SCOPED_TRACE("at " + std::to_string(angle) + " degrees");
        Frame afterRed(1280, 720, true), afterGreen(1280, 720, true);
        ASSERT_TRUE(afterRed.canvas && afterGreen.canvas) << SDL_GetError();
        for (Frame* f : {&afterRed, &afterGreen}) {
            const Color old = f == &afterRed ? Color{255, 0, 0, 255} : Color{0, 255, 0, 255};
            f->canvas->drawWholeFrames(true);
            f->canvas->beginFrame(old);
            f->canvas->endFrame();
            f->canvas->beginFrame(Color{24, 44, 92, 255});
            for (int band = 0; band < 720; band += 18) {
                f->canvas->fillRect(0, band, 1280, 19, Color{30, static_cast<Uint8>(band / 4), 90});
            }
            f->canvas->drawSprite("disk", 640.3, 360.6, 1.0, angle);
            f->canvas->endFrame();
        }
        EXPECT_EQ(afterRed.firstDifference(afterGreen), -1);
    }
}

}  // namespace
}  // namespace velmora
