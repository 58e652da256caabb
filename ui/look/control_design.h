#pragma once

#include <QPalette>
#include <QRgb>
#include <span>
#include <string_view>

// How a window and its controls look, as tables the windows are built from.
// Places and sizes are in twips, 1/1440 inch.

struct FontDesign {
    const char* face;
    double points;
    bool bold;
    bool italic;
    // Each character's advance in percent of the face's own: below 100 the
    // text stands a little closer, to fit long texts whole in a narrow box.
    int spacingPercent = 100;
};

// A fixed colour, or the colour the desktop's scheme gives to a role. For a
// role of the scheme, rgb is what the usual light scheme gives it: it stands in
// where the scheme's colour would not be readable on a fixed back colour.
struct ColorDesign {
    bool fromSystem;
    QPalette::ColorRole systemRole;
    QRgb rgb;
};
constexpr ColorDesign Fixed(QRgb rgb)
{
    return {false, QPalette::NoRole, rgb};
}
constexpr ColorDesign System(QPalette::ColorRole role, QRgb usual)
{
    return {true, role, usual};
}
inline constexpr ColorDesign kSystemWindowText = System(QPalette::Text, 0x000000);
inline constexpr ColorDesign kSystemWindowBackground = System(QPalette::Base, 0xFFFFFF);
inline constexpr ColorDesign kSystemButtonText = System(QPalette::ButtonText, 0x000000);
inline constexpr ColorDesign kSystemButtonFace = System(QPalette::Button, 0xF0F0F0);

enum class ControlKind { Label, TextBox, ChoiceBox, Button };

struct ControlDesign {
    const char* name;
    ControlKind kind;
    int left, top, width, height;
    const char* caption;
    FontDesign font;
    ColorDesign back;
    ColorDesign text;
    Qt::AlignmentFlag alignment; // labels draw from their top edge
    bool border; // labels only: a thin frame like a text box's
    const char* accessibleName; // for screen readers; nullptr keeps the caption
    const char* accessibleDescription;
};

struct WindowDesign {
    const char* caption;
    int clientWidth, clientHeight;
    QRgb back;
};

// Where the control named name stands in a window's table. Asked while
// compiling, a name the table lacks does not compile.
constexpr std::size_t DesignIndex(std::span<const ControlDesign> designs, std::string_view name)
{
    for (std::size_t index = 0; index < designs.size(); ++index) {
        if (std::string_view(designs[index].name) == name) {
            return index;
        }
    }
    throw "the table has no control of that name";
}
