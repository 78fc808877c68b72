// The game's icon: the prize wheel with its pointer on the stage blue, the picture a player
// knows from the wheel screen, kept to twelve sectors so it still reads at 16 pixels.
#include "art/IconArt.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "art/Paint.h"
#include "core/Palette.h"
#include "core/SectorLook.h"

namespace velmora {

namespace {

// The icon is painted this many times larger and averaged down, so that its edges are
// smooth at every size although the painters fill whole pixels.
int supersampling(int size) {
    return std::clamp(2048 / size, 1, 4);
}

// The wheel's twelve looks in the order they first come round the real wheel, so no two
// neighbours share a colour.
constexpr std::array<int, 12> kFaces{400, 700, 0, 600, 900, 500, 100, 800, 1000, 300, 200, -100};
// At menu sizes a sector of twelve is a pixel wide and the wheel turns to mud; eight
// broader ones still read as a wheel.
constexpr std::array<int, 8> kSmallFaces{400, 0, 900, 800, 1000, 300, 200, -100};
constexpr int kSmallUpTo = 24;

constexpr Color kRim{120, 70, 10, 255};

// Proportions, as parts of the icon's side.
constexpr float kPlateInset = 0.04f;
constexpr float kPlateRadius = 0.20f;
constexpr float kWheelX = 0.50f, kWheelY = 0.545f, kWheelR = 0.365f;

// On whole pixels: the rounded rectangle is a cross of two fills and four corners, and
// fractional edges leave a seam of unpainted pixels between them.
void plate(SDL_Renderer* r, float side) {
    const float inset = std::round(kPlateInset * side);
    const float radius = std::round(kPlateRadius * side);
    paint::roundedRect(r, inset, inset, side - 2 * inset, side - 2 * inset, radius,
                       palette::background);
}

void wheel(SDL_Renderer* r, float side, std::span<const int> faces) {
    const float cx = kWheelX * side, cy = kWheelY * side, radius = kWheelR * side;
    paint::disc(r, cx, cy, radius, kRim);
    paint::disc(r, cx, cy, radius * 0.94f, palette::gold);
    const double width = 360.0 / static_cast<double>(faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i) {
        // The first sector sits straight under the pointer, at the top.
        const double middle = 90.0 - width * static_cast<double>(i);
        paint::wedge(r, cx, cy, radius * 0.86f, middle - width / 2, middle + width / 2,
                     sectorLook(faces[i]).face);
    }
    paint::disc(r, cx, cy, radius * 0.22f, kRim);
    paint::disc(r, cx, cy, radius * 0.17f, palette::gold);
    paint::disc(r, cx, cy, radius * 0.06f, kRim);
}

// The game's pointer: a gold arrow with a red face, standing over the top of the wheel.
void pointer(SDL_Renderer* r, float side) {
    const float cx = kWheelX * side, top = 0.085f * side, tip = 0.30f * side;
    const float half = 0.095f * side, border = 0.025f * side;
    paint::triangle(r, {cx - half, top}, {cx + half, top}, {cx, tip}, palette::gold);
    paint::triangle(r, {cx - half + 1.6f * border, top + border},
                    {cx + half - 1.6f * border, top + border}, {cx, tip - 2.2f * border},
                    palette::red);
}

// Averages each square of k x k painted pixels into one, weighting colours by their
// opacity, so an edge over the transparent outside keeps its colour instead of darkening.
std::vector<std::uint32_t> averageDown(const SDL_Surface* big, int size, int k) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const auto* base = static_cast<const unsigned char*>(big->pixels);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint64_t a = 0, rr = 0, gg = 0, bb = 0;
            for (int dy = 0; dy < k; ++dy) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    base + static_cast<std::ptrdiff_t>(y * k + dy) * big->pitch);
                for (int dx = 0; dx < k; ++dx) {
                    const std::uint32_t p = row[x * k + dx];
                    const std::uint32_t pa = p >> 24;
                    a += pa;
                    rr += pa * ((p >> 16) & 0xFF);
                    gg += pa * ((p >> 8) & 0xFF);
                    bb += pa * (p & 0xFF);
                }
            }
            std::uint32_t pixel = 0;
            if (a > 0) {
                const auto n = static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(k);
                const auto channel = [a](std::uint64_t sum) {
                    return static_cast<std::uint32_t>((sum + a / 2) / a);
                };
                const auto alpha = static_cast<std::uint32_t>((a + n / 2) / n);
                pixel = alpha << 24 | channel(rr) << 16 | channel(gg) << 8 | channel(bb);
            }
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                static_cast<std::size_t>(x)] = pixel;
        }
    }
    return out;
}

}  // namespace

std::vector<std::uint32_t> paintIcon(int size) {
    if (size < kIconMinSize || size > kIconMaxSize) return {};
    const int k = supersampling(size);
    const int big = size * k;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, big, big, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return {};
    std::vector<std::uint32_t> pixels;
    if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface)) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        const auto side = static_cast<float>(big);
        plate(r, side);
        if (size <= kSmallUpTo) {
            wheel(r, side, kSmallFaces);
        } else {
            wheel(r, side, kFaces);
        }
        pointer(r, side);
        SDL_RenderPresent(r);
        SDL_DestroyRenderer(r);
        pixels = averageDown(surface, size, k);
    }
    SDL_FreeSurface(surface);
    return pixels;
}

}  // namespace velmora
