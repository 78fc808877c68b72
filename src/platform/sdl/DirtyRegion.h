#pragma once

#include <SDL.h>

#include <vector>

namespace velmora {

// The parts of a frame that must be drawn again because something in them changed since the
// frame before: a few rectangles of output pixels, merged where they meet.
class DirtyRegion {
  public:
    DirtyRegion(int w, int h) : w_(w), h_(h) {}

    // Marks a rectangle; the part outside the output is dropped.
    void add(const SDL_Rect& box);
    void addAll() { add(SDL_Rect{0, 0, w_, h_}); }
    bool empty() const { return boxes_.empty(); }
    // The rectangles to draw again, none overlapping another. When they would cover most of
    // the output, one rectangle of the whole output: drawing it all at once costs less than
    // walking the frame several times.
    std::vector<SDL_Rect> boxes() const;

  private:
    int w_, h_;
    std::vector<SDL_Rect> boxes_;
};

}  // namespace velmora
