#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

// Sizes the icon can be painted at, in pixels a side.
inline constexpr int kIconMinSize = 1;
inline constexpr int kIconMaxSize = 4096;

// The game's icon, painted by code like the rest of its art: size x size pixels, rows from
// the top, each pixel 0xAARRGGBB with straight (not premultiplied) alpha, the layout of
// SDL_PIXELFORMAT_ARGB8888. Empty when the size is outside kIconMinSize..kIconMaxSize.
std::vector<std::uint32_t> paintIcon(int size);

}  // namespace velmora
