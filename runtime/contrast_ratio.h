#pragma once

#include "runtime/palette.h"

// How far apart two colours are to the eye, as WCAG measures it: from 1 (the
// same luminance) to 21 (black on white), whichever is text and which back.
double ContrastRatio(Rgb a, Rgb b);

// Text reads well from this ratio on.
inline constexpr double kReadableContrast = 4.5;
