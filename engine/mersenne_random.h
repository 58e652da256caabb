#pragma once

#include <cstdint>
#include <random>

#include "engine/random_source.h"

// The program's random source: a Mersenne twister, seeded from the clock once
// per run, or from a given seed where a run must be replayed.
class MersenneRandom final : public RandomSource {
public:
    explicit MersenneRandom(std::uint64_t seed = 0);

    void SeedRandomFromClock() override;
    void SeedWith(std::uint64_t seed);
    float NextRandom() override;

private:
    std::mt19937 engine_;
};
