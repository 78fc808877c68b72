// The prize wheel, painted from the sector table so that its look can never drift from
// what a stop pays.
#include <cmath>
#include <numbers>

#include "art/Paint.h"
#include "art/SpriteArt.h"
#include "core/Palette.h"
#include "core/SectorLook.h"
#include "wheel/SectorTable.h"

namespace velmora {

namespace {

// Proportions of the wheel, as parts of its radius.
constexpr float kFaceR = 0.935f;
constexpr float kHubR = 0.15f;
constexpr float kNumberAt = 0.60f;
constexpr float kWordAt = 0.55f;
constexpr double kNumberScale = 1.5;
constexpr double kWordScale = 0.95;

constexpr Color kRim{120, 70, 10, 255};
constexpr Color kSpoke{60, 40, 20, 255};
constexpr Color kBulb{255, 248, 220, 255};

// The wheel turns counterclockwise as its angle grows and the pointer stands at the top,
// so the sector that sits under the pointer at angle a lies at a degrees clockwise from
// the top of the unturned wheel.
double faceAngle(double wheelDegrees) {
    return 90.0 - wheelDegrees;
}

SDL_FPoint polar(float cx, float cy, float radius, double math) {
    const double a = math * std::numbers::pi / 180.0;
    return {static_cast<float>(cx + radius * std::cos(a)),
            static_cast<float>(cy - radius * std::sin(a))};
}

void spoke(SDL_Renderer* r, float cx, float cy, float from, float to, double math, float half,
           Color c) {
    const double a = math * std::numbers::pi / 180.0;
    const auto nx = static_cast<float>(-std::sin(a) * half);
    const auto ny = static_cast<float>(-std::cos(a) * half);
    const SDL_FPoint p0 = polar(cx, cy, from, math), p1 = polar(cx, cy, to, math);
    paint::triangle(r, {p0.x + nx, p0.y + ny}, {p1.x + nx, p1.y + ny}, {p1.x - nx, p1.y - ny}, c);
    paint::triangle(r, {p0.x + nx, p0.y + ny}, {p1.x - nx, p1.y - ny}, {p0.x - nx, p0.y - ny}, c);
}

}  // namespace

void paintWheel(SDL_Renderer* r, Fonts& fonts, double scale) {
    const auto s = static_cast<float>(scale);
    const float c = 310 * s, radius = 310 * s;
    paint::disc(r, c, c, radius, kRim);
    paint::disc(r, c, c, radius * 0.975f, palette::gold);

    // Band 1 begins where the lookup folds a stop back to it, at 358.32 degrees, so the
    // last sliver before a full turn shows the value it pays.
    for (std::size_t i = 0; i < kSectors.size(); ++i) {
        const SectorLook look = sectorLook(kSectors[i].value);
        paint::wedge(r, c, c, radius * kFaceR, faceAngle(bandEndDegrees(i)),
                     faceAngle(bandStartDegrees(i)), look.face);
    }
    // A peg at the start of every band: the spoke, and the bulb on the rim.
    for (std::size_t i = 0; i < kSectors.size(); ++i) {
        const double bound = bandStartDegrees(i);
        spoke(r, c, c, radius * kHubR, radius * kFaceR, faceAngle(bound), 1.2f * s, kSpoke);
        const SDL_FPoint bulb = polar(c, c, radius * 0.955f, faceAngle(bound));
        paint::disc(r, bulb.x, bulb.y, 4.5f * s, kBulb);
    }
    for (std::size_t i = 0; i < kSectors.size(); ++i) {
        const Sector& band = kSectors[i];
        const double from = bandStartDegrees(i);
        const double to = bandEndDegrees(i);
        const double middle = faceAngle((from + to) / 2);
        const SectorLook look = sectorLook(band.value);
        const bool word = band.value <= 0;
        const SDL_FPoint at = polar(c, c, radius * (word ? kWordAt : kNumberAt), middle);
        // Read from the rim toward the hub, as on a show's wheel.
        paint::text(r, fonts, "font_roda", scale * (word ? kWordScale : kNumberScale), look.label,
                    at.x, at.y, look.ink, middle + 180.0);
    }
    paint::disc(r, c, c, radius * kHubR, kRim);
    paint::disc(r, c, c, radius * (kHubR - 0.03f), palette::gold);
    paint::disc(r, c, c, radius * 0.04f, kRim);
}

void paintWheelRim(SDL_Renderer* r, double scale) {
    const auto s = static_cast<float>(scale);
    const float c = 312 * s, radius = 310 * s;
    // A little past the wheel's own edge, so none of the turned wheel's stepped edge
    // pixels show beyond it; and inward over the rim's inner edge and the faces' outer
    // edge, the circles a turned copy steps most visibly.
    paint::smoothRing(r, c, c, radius * 0.972f, radius + 1.5f * s, kRim);
    paint::smoothRing(r, c, c, radius * (kFaceR - 0.004f), radius * 0.940f, palette::gold);
}

void paintSectorLight(SDL_Renderer* r, std::size_t band, double scale) {
    if (band >= kSectors.size()) return;
    const auto s = static_cast<float>(scale);
    const float cx = 52 * s, cy = 310 * s, radius = 310 * s;
    const double half = (bandEndDegrees(band) - bandStartDegrees(band)) / 2;
    const float inner = radius * (kHubR + 0.01f), outer = radius * kFaceR;
    // A frame of light round the band: the face and its label stay as they are, so the
    // value reads as well lit as unlit.
    constexpr Color kEdge{255, 226, 96, 255};
    paint::ringSector(r, cx, cy, outer - 7 * s, outer, 90 - half, 90 + half, kEdge);
    paint::ringSector(r, cx, cy, inner, inner + 5 * s, 90 - half, 90 + half, kEdge);
    spoke(r, cx, cy, inner, outer, 90 - half, 3.5f * s, kEdge);
    spoke(r, cx, cy, inner, outer, 90 + half, 3.5f * s, kEdge);
}

}  // namespace velmora
