#pragma once

#include <string_view>
#include <vector>

namespace velmora {

// The size of every sprite of the game and the point it is placed by, in game units.
// Logic needs them for hit boxes, so they live here rather than with the painters.
struct SpriteSize {
    double w = 0;
    double h = 0;
    double originX = 0;
    double originY = 0;
};

SpriteSize spriteSize(std::string_view sprite);
// Every sprite of the game, by name.
std::vector<std::string_view> spriteNames();

}  // namespace velmora
