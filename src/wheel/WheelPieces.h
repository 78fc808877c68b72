#pragma once

#include "core/GameObject.h"

namespace velmora {

// A spin-again token. Two stand on the wheel screen; a save takes one away.
class Rodinha : public GameObject {
  public:
    // order: 1 for the token that goes first, 2 for the one that goes last.
    Rodinha(Context& c, double px, double py, int order);
    int order() const { return order_; }

  private:
    int order_;
};

// The player-2 panel, with player 2's name and points written on it.
class BoxJogador2 : public GameObject {
  public:
    BoxJogador2(Context& c, double px, double py);
    void onDraw(Canvas& canvas) override;
};

// Points at the active player of a two-player game.
class Arrow : public GameObject {
  public:
    Arrow(Context& c, double px, double py);
    // Beside player 1 or player 2.
    void standBeside(int player);
};

// One error mark of the round.
class Erro : public GameObject {
  public:
    Erro(Context& c, double px, double py);
};

}  // namespace velmora
