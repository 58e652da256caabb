#pragma once

#include <cstdint>

// A colour as the screen shows it.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Indices of the 16-colour palette in CGA order that the drill uses.
namespace palette {
inline constexpr int kBlack = 0;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kYellow = 14;
inline constexpr int kBrightWhite = 15;
} // namespace palette

// The RGB value of palette entry index. 0 <= index <= 15; anything else throws
// std::out_of_range.
Rgb PaletteColor(int index);

// How far apart two colours are to the eye, as WCAG measures it: from 1 (the
// same luminance) to 21 (black on white), whichever is text and which back.
double ContrastRatio(Rgb a, Rgb b);

// Text reads well from this ratio on.
inline constexpr double kReadableContrast = 4.5;
