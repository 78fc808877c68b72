/*
 * Simulates a short paper shower. start fills the list with random pieces, step moves them and
 * drops those that have fallen past the screen, and draw only reads them. An empty list means
 * inactive, so step then returns at once.
 */
#include "core/Confetti.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

constexpr int kPieces = 110;
constexpr int kFrames = 200;
constexpr double kGravity = 0.05;

constexpr Color kColours[] = {
    {246, 190, 40, 255}, {232, 92, 40, 255},   {60, 170, 80, 255},   {64, 160, 224, 255},
    {150, 84, 184, 255}, {244, 130, 176, 255}, {255, 255, 255, 255}, {30, 184, 164, 255},
};

// A small generator of its own (xorshift), so the game's draws stay the game's.
struct Dice {
    std::uint32_t state;
    double next(double lo, double hi) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return lo + (hi - lo) * static_cast<double>(state % 100000) / 100000.0;
    }
};

}  // namespace

void Confetti::start(std::uint32_t seed) {
    // The added 1 keeps seed 0 from giving state 0, where xorshift would stay for good.
    Dice dice{seed * 2654435761u + 1u};
    pieces_.clear();
    age_ = 0;
    for (int i = 0; i < kPieces; ++i) {
        Piece p{};
        p.x = dice.next(-20, 1300);
        p.y = dice.next(-420, -10);
        p.vx = dice.next(-1.4, 1.4);
        p.vy = dice.next(1.5, 4.5);
        p.turn = dice.next(0, 6.28);
        p.spin = dice.next(0.08, 0.3);
        p.w = dice.next(9, 16);
        p.h = dice.next(5, 9);
        // Stopping at 7.99 keeps the truncated index within the eight colours, 0 to 7.
        p.color = kColours[static_cast<std::size_t>(dice.next(0, 7.99))];
        pieces_.push_back(p);
    }
}

void Confetti::step() {
    if (pieces_.empty()) return;
    for (Piece& p : pieces_) {
        p.vy = std::min(p.vy + kGravity, 6.0);
        p.x += p.vx + std::sin(p.turn) * 0.6;
        p.y += p.vy;
        p.turn += p.spin;
    }
    std::erase_if(pieces_, [](const Piece& p) { return p.y > 740; });
    // Ends the shower after 200 steps even if pieces remain.
    if (++age_ >= kFrames) pieces_.clear();
}

void Confetti::draw(Canvas& canvas) const {
    for (const Piece& p : pieces_) {
        // A piece seen edge-on keeps 1.5 pixels of width, so it never vanishes mid-tumble.
        const double w = std::max(1.5, p.w * std::abs(std::cos(p.turn)));
        canvas.fillRect(p.x - w / 2, p.y, w, p.h, p.color);
    }
}

}  // namespace velmora
