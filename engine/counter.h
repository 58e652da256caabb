#pragma once

#include <cstdint>
#include <limits>

// Adds one to a 16-bit count, stopping at 32767 instead of wrapping to a
// negative number: a count that has run for a very long time stays at its top.
inline void IncrementCount(std::int16_t& count)
{
    if (count < std::numeric_limits<std::int16_t>::max()) {
        ++count;
    }
}
