#pragma once

#include "engine/floor.h"

// Where the drill takes its random values from. The engine asks only this
// interface, so a test can script every value it draws and replay a run.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Reseeds from the current time; the drill does this once per run.
    virtual void SeedRandomFromClock() = 0;

    // 0 <= value < 1, uniformly distributed. Never 1: a 1 would draw one past
    // the end of every range.
    virtual float NextRandom() = 0;
};

// The one way the drill turns a random value into a number: 1 <= result <= m.
// The product is formed in double so that r < 1 can never round up to m + 1.
inline int DrawOneTo(RandomSource& random, int m)
{
    return FloorToInt(static_cast<double>(random.NextRandom()) * m + 1);
}
