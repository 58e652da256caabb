/*
 * Turns twips into logical pixels by scaling each value by the screen's DPI over 1440 and rounding
 * to the nearest pixel.
 */
#include "ui/look/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr double kFallbackDpi = 96.0;
} // namespace

TwipsScale::TwipsScale(double dpiX, double dpiY)
    : dpiX_(dpiX)
    , dpiY_(dpiY)
{
}

TwipsScale TwipsScale::ForScreen(const QScreen* screen)
{
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    // With no screen at all, 96 dpi stands in on both axes.
    if (screen == nullptr) {
        return {kFallbackDpi, kFallbackDpi};
    }
    return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

int TwipsScale::X(int twips) const
{
    return static_cast<int>(std::lround(twips * dpiX_ / kTwipsPerInch));
}

int TwipsScale::Y(int twips) const
{
    return static_cast<int>(std::lround(twips * dpiY_ / kTwipsPerInch));
}

QRect TwipsScale::Rect(int left, int top, int width, int height) const
{
    // The right and bottom come from the far edge's own rounding, less one: at 96 dpi, Rect(0, 0,
    // 150, 150) spans pixels 0 to 9.
    return QRect(QPoint(X(left), Y(top)), QPoint(X(left + width) - 1, Y(top + height) - 1));
}

QSize TwipsScale::Size(int width, int height) const
{
    return {X(width), Y(height)};
}
