#pragma once

#include <cmath>

// The largest integer not greater than x.
inline int FloorToInt(double x)
{
    return static_cast<int>(std::floor(x));
}
