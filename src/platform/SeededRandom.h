#pragma once

#include <cstdint>
#include <random>

#include "platform/Services.h"

namespace velmora {

// Every reseed takes the next value of a stream of seeds started from one number, so a
// run can be replayed exactly. The window build starts the stream from the clock.
class SeededRandom : public Random {
  public:
    explicit SeededRandom(std::uint64_t streamSeed) : seeds_(streamSeed), gen_(seeds_()) {}

    void reseed() override { gen_.seed(seeds_()); }

    // Our own reduction, so the draws are the same with every standard library.
    int irandom(int lo, int hi) override {
        if (hi <= lo) return lo;
        const std::uint64_t range =
            static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        std::uint64_t x = gen_();
        while (x >= limit) x = gen_();
        return static_cast<int>(static_cast<std::int64_t>(lo) +
                                static_cast<std::int64_t>(x % range));
    }

  private:
    std::mt19937_64 seeds_;
    std::mt19937_64 gen_;
};

}  // namespace velmora
