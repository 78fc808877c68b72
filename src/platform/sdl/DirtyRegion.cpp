/*
 * Clips each changed rectangle to the output and merges it into a list kept free of overlaps, so
 * that boxes() can add up areas without counting a pixel twice.
 */
#include "platform/sdl/DirtyRegion.h"

namespace velmora {

namespace {
// Beyond this many separate rectangles, their union is drawn instead.
constexpr std::size_t kMaxBoxes = 8;

long long area(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}
}  // namespace

void DirtyRegion::add(const SDL_Rect& box) {
    const SDL_Rect screen{0, 0, w_, h_};
    SDL_Rect r;
    if (!SDL_IntersectRect(&box, &screen, &r)) return;
    // Whatever the new rectangle overlaps becomes one with it, until nothing overlaps.
    bool merged = true;
    // The scan starts over after each merge, since the grown r may now reach a box already passed;
    // every merge removes a box, so the loop ends.
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            if (SDL_HasIntersection(&boxes_[i], &r)) {
                r = unite(r, boxes_[i]);
                boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    boxes_.push_back(r);
    if (boxes_.size() > kMaxBoxes) {
        SDL_Rect all = boxes_.front();
        for (const SDL_Rect& b : boxes_) all = unite(all, b);
        boxes_.assign(1, all);
    }
}

std::vector<SDL_Rect> DirtyRegion::boxes() const {
    long long covered = 0;
    for (const SDL_Rect& b : boxes_) covered += area(b);
    // More than 60 % covered, in whole numbers: at 1280 x 720, anything above 552,960 pixels gives
    // the full output.
    if (covered * 10 > area(SDL_Rect{0, 0, w_, h_}) * 6) return {SDL_Rect{0, 0, w_, h_}};
    return boxes_;
}

}  // namespace velmora
