/*
 * Computes the WCAG contrast ratio of two sRGB colours from their relative luminances.
 */
#include "runtime/contrast_ratio.h"

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance of an sRGB colour, each channel linearised first.
double Luminance(Rgb colour)
{
    const auto linear = [](std::uint8_t value) {
        const double channel = value / 255.0;
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

} // namespace

double ContrastRatio(Rgb a, Rgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The 0.05 offset keeps black from dividing by zero: white on black gives (1 + 0.05) / (0 +
    // 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
