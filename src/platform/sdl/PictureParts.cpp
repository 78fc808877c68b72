/*
 * Goes down a picture strip by strip, flags the columns in use in one buffer that the strips
 * share, and turns runs of flagged columns into rectangles, listed top to bottom and left to
 * right.
 */
#include "platform/sdl/PictureParts.h"

#include <algorithm>

namespace velmora {

namespace {

// Columns of one strip that hold a pixel that is not wholly clear.
void markColumns(const Uint32* pixels, int pitch, int w, int v0, int v1, std::vector<char>& used) {
    std::fill(used.begin(), used.end(), 0);
    for (int v = v0; v < v1; ++v) {
        // pitch counts pixels, not bytes, since it steps a Uint32 pointer.
        const Uint32* row = pixels + v * pitch;
        for (int u = 0; u < w; ++u) used[static_cast<std::size_t>(u)] |= (row[u] >> 24) != 0;
    }
}

}  // namespace

std::vector<SDL_Rect> contentParts(const Uint32* pixels, int pitch, int w, int h, int rows,
                                   int gap) {
    std::vector<SDL_Rect> parts;
    if (w <= 0 || h <= 0 || rows <= 0) return parts;
    std::vector<char> used(static_cast<std::size_t>(w));
    for (int v0 = 0; v0 < h; v0 += rows) {
        const int v1 = std::min(h, v0 + rows);
        markColumns(pixels, pitch, w, v0, v1, used);
        // Where this strip's parts begin, so that a stretch cannot join one of the strip above.
        const std::size_t first = parts.size();
        for (int u = 0; u < w;) {
            if (!used[static_cast<std::size_t>(u)]) {
                ++u;
                continue;
            }
            int end = u;
            while (end < w && used[static_cast<std::size_t>(end)]) ++end;
            // A stretch that starts close after the last one of this strip joins it.
            if (parts.size() > first && u - (parts.back().x + parts.back().w) < gap) {
                // With gap 4, columns 2-4 and 7-9 have 2 clear columns between them and become one
                // part: x 2, w 10 - 2 = 8.
                parts.back().w = end - parts.back().x;
            } else {
                // The last strip may be lower than the others: h 10 with rows 4 gives heights 4, 4
                // and 2.
                parts.push_back(SDL_Rect{u, v0, end - u, v1 - v0});
            }
            u = end;
        }
    }
    return parts;
}

long long partsArea(const std::vector<SDL_Rect>& parts) {
    long long area = 0;
    for (const SDL_Rect& r : parts) area += static_cast<long long>(r.w) * r.h;
    return area;
}

}  // namespace velmora
