#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// Gives a role of the widget's palette one colour in every state, so a locked
// box still shows the colour last written to it.
inline void SetRoleColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::All, role, colour);
    widget.setPalette(palette);
}
