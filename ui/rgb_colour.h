#pragma once

#include <QColor>

#include "runtime/palette.h"

// The drill's colours and Qt's are the same sRGB values.
inline QColor ToQColor(Rgb colour)
{
    return {colour.red, colour.green, colour.blue};
}

inline Rgb ToRgb(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
        static_cast<std::uint8_t>(rgb.blue())};
}
