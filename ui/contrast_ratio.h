#pragma once

#include <QColor>

// How far apart two colours are to the eye, as WCAG measures it: from 1 (the
// same luminance) to 21 (black on white). Text reads well from 4.5 on.
double ContrastRatio(const QColor& a, const QColor& b);

inline constexpr double kReadableContrast = 4.5;
