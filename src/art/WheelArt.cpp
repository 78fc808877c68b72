#include "art/Paint.h"
#include "art/Palette.h"
#include "art/SpriteArt.h"

namespace velmora {

// Placeholder look until the sector art lands.
void paintWheel(SDL_Renderer* r, Fonts&, double scale) {
    const auto s = static_cast<float>(scale);
    paint::disc(r, 310 * s, 310 * s, 310 * s, palette::gold);
}

}  // namespace velmora
