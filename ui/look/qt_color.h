#pragma once

#include <QColor>

#include "engine/color.h"

// The drill's colours and Qt's are the same sRGB values.
inline QColor ToQColor(Rgb color)
{
    return {color.red, color.green, color.blue};
}

inline Rgb ToRgb(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
        static_cast<std::uint8_t>(rgb.blue())};
}
