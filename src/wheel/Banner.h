#pragma once

#include <string>

#include "platform/Canvas.h"

namespace velmora {

// What the wheel screen says over the wheel for a moment: PASSA A VEZ or PERDE TUDO, and,
// in a two-player game, whose turn it is now. It swells in, stands, and fades out.
class Banner {
  public:
    // sprite: the banner's picture, or empty for the turn's name alone; player: the name of
    // the player whose turn it is, or empty.
    void show(std::string sprite, std::string player, int frames);
    // Fades out now, as when the wheel is thrown again.
    void hurry();
    void step();
    void draw(Canvas& canvas) const;
    bool active() const { return left_ > 0; }
    const std::string& sprite() const { return sprite_; }
    const std::string& player() const { return player_; }

  private:
    double scale() const;
    double alpha() const;

    std::string sprite_;
    std::string player_;
    int frames_ = 0;
    int left_ = 0;
};

// The banner's text for a player's turn.
std::string turnOf(const std::string& player);

}  // namespace velmora
