/*
 * Maps palette indices to fixed RGB values and measures how far apart two colours sit in
 * luminance. ContrastRatio linearises each sRGB channel, weights the channels into one luminance
 * per colour, then divides the lighter by the darker with 0.05 added to both, so the order of its
 * arguments never matters.
 */
#include "engine/color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

Rgb PaletteColor(int index)
{
    // CGA order as desktop programs render it: dark colours, then bright ones.
    static constexpr std::array<Rgb, 16> kPalette{{
        {0x00, 0x00, 0x00},
        {0x00, 0x00, 0x80},
        {0x00, 0x80, 0x00},
        {0x00, 0x80, 0x80},
        {0x80, 0x00, 0x00},
        {0x80, 0x00, 0x80},
        {0x80, 0x80, 0x00},
        {0xC0, 0xC0, 0xC0},
        {0x80, 0x80, 0x80},
        {0x00, 0x00, 0xFF},
        {0x00, 0xFF, 0x00},
        {0x00, 0xFF, 0xFF},
        {0xFF, 0x00, 0x00},
        {0xFF, 0x00, 0xFF},
        {0xFF, 0xFF, 0x00},
        {0xFF, 0xFF, 0xFF},
    }};
    return kPalette.at(static_cast<std::size_t>(index));
}

namespace {

// Relative luminance of an sRGB colour, each channel linearised first.
double Luminance(Rgb color)
{
    const auto linear = [](std::uint8_t value) {
        const double channel = value / 255.0;
        // Below the 0.04045 threshold the curve is a straight line; above it a 2.4 power applies.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

} // namespace

double ContrastRatio(Rgb a, Rgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Black against white traces to (1 + 0.05) / (0 + 0.05) = 21; equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
