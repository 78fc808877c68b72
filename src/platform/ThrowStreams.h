#pragma once

#include <cstdint>

#include "platform/Services.h"

namespace velmora {

// The stream the wheel draws its throws from starts from the game's seed but runs apart
// from the round draws' stream, so that a seed's rounds are the same however the wheel is
// thrown.
inline std::uint64_t throwStreamSeed(std::uint64_t gameSeed) {
    // Any fixed odd number will do; this one spreads the bits of nearby seeds apart.
    return gameSeed ^ 0x9E3779B97F4A7C15ULL;
}

// The steady hand of the rules' own throw: every throw is as hard as its swipe, so each
// draw gives the top of its range, the whole of the force.
class WholeThrows : public Random {
  public:
    void reseed() override {}
    int irandom(int lo, int hi) override { return hi < lo ? lo : hi; }
};

}  // namespace velmora
