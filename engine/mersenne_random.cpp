#include "engine/mersenne_random.h"

#include <chrono>

MersenneRandom::MersenneRandom(std::uint64_t seed)
{
    SeedWith(seed);
}

void MersenneRandom::SeedRandomFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    SeedWith(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void MersenneRandom::SeedWith(std::uint64_t seed)
{
    // Both halves of the seed reach the state, so runs a few seconds apart differ.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    engine_.seed(sequence);
}

float MersenneRandom::NextRandom()
{
    // 24 random bits fill a float's mantissa exactly: k / 2^24 for 0 <= k < 2^24,
    // so the largest value is 1 - 2^-24. generate_canonical<float> may round to 1.
    constexpr float kOneOver2To24 = 0x1p-24F;
    return static_cast<float>(engine_() >> 8) * kOneOver2To24;
}
