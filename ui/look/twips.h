#pragma once

#include <QRect>
#include <QSize>

class QScreen;

// Turns twips (1/1440 inch) into logical pixels at the screen's logical DPI:
// 15 twips a pixel at 96 dpi, 12 at 120. Qt's high-DPI scaling then maps
// logical pixels to the device.
class TwipsScale {
public:
    TwipsScale(double dpiX, double dpiY);
    static TwipsScale ForScreen(const QScreen* screen);

    [[nodiscard]] int X(int twips) const;
    [[nodiscard]] int Y(int twips) const;
    // Both edges are rounded, so controls that touch in twips still touch.
    [[nodiscard]] QRect Rect(int left, int top, int width, int height) const;
    [[nodiscard]] QSize Size(int width, int height) const;

private:
    double dpiX_;
    double dpiY_;
};
