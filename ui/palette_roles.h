#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "ui/system_colours.h"

// Gives a role of the widget's palette one colour in every state, so a locked
// box still shows the colour last written to it. The role keeps it whatever
// the desktop's colour scheme does from then on.
inline void SetRoleColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour)
{
    SystemColours::Release(widget, role);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::All, role, colour);
    widget.setPalette(palette);
}
