#include "art/ScreenLook.h"

#include "core/Palette.h"

namespace velmora {

namespace {

// Each screen has its own sky: one palette, a different light for each place of the game.
struct Backdrop {
    Color top, bottom;
};

Backdrop backdropOf(const std::string& screen) {
    if (screen == "responder") return {palette::backgroundBoard, {20, 46, 86, 255}};
    if (screen == "jogo") return {palette::background, {12, 24, 56, 255}};
    if (screen == "jogadores") return {palette::background, {20, 70, 96, 255}};
    if (screen == "game_over") return {palette::background, {70, 30, 88, 255}};
    if (screen == "placar_local") return {palette::background, {22, 72, 70, 255}};
    return {palette::background, {54, 34, 100, 255}};  // inicio and menu
}

unsigned char mix(unsigned char a, unsigned char b, double t) {
    return static_cast<unsigned char>(a + (b - a) * t + 0.5);
}

}  // namespace

Color backgroundOf(const std::string& screen) {
    return backdropOf(screen).top;
}

void drawScreen(Canvas& canvas, const Stage& stage) {
    // A vertical gradient in bands: a few dozen rectangles cost less than a full-screen
    // texture per screen, in memory and in drawing.
    constexpr int kBands = 40;
    constexpr double kBandH = 720.0 / kBands;
    const Backdrop b = backdropOf(stage.screen());
    // From the top band down, so the canvas need not clear the screen under them.
    for (int i = 0; i < kBands; ++i) {
        const double t = static_cast<double>(i) / (kBands - 1);
        canvas.fillRect(0, i * kBandH, 1280, kBandH + 1,
                        {mix(b.top.r, b.bottom.r, t), mix(b.top.g, b.bottom.g, t),
                         mix(b.top.b, b.bottom.b, t), 255});
    }
    stage.draw(canvas);
}

}  // namespace velmora
