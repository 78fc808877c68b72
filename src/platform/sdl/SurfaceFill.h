#pragma once

#include <SDL.h>

namespace velmora {

// The pixels that SDL's software renderer fills for a rectangle of output pixels: its corner
// and its size each cut toward zero, at least one pixel each way, within clip and the
// surface. Empty (w or h 0) when nothing is left.
SDL_Rect filledPixels(const SDL_FRect& rect, const SDL_Rect& clip, const SDL_Surface& surface);

// A disk of the frame that a picture drawn later in the same frame covers, every pixel of
// it with an opaque one: the turned wheel over the backdrop. A fill need not write there.
// A radius of 0 covers nothing.
struct CoveredDisk {
    double x = 0, y = 0, radius = 0;
};

// The pixels of row y between lo and hi whose centres lie strictly inside the disk:
// from..until, both hi when the row does not cross it.
struct RowStretch {
    int from = 0, until = 0;
};
RowStretch insideOnRow(const CoveredDisk& disk, int y, int lo, int hi);

// Fills r, which lies within the 32-bit surface, with one pixel value, but for the pixels
// whose centres lie inside covered. SDL's own fill
// writes around the cache, which suits a fill that nothing reads soon; a frame's fills are
// drawn over at once (the turned wheel over its square), and those writes would then miss
// the cache line by line. Ordinary stores leave the pixels in the cache for them.
void fillPixels(SDL_Surface& surface, const SDL_Rect& r, Uint32 pixel,
                const CoveredDisk& covered = {});

}  // namespace velmora
