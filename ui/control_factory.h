#pragma once

#include <span>

#include "ui/control_design.h"
#include "ui/twips.h"

class QCursor;
class QWidget;

// Builds a control from its design, placed in twips on parent, and names it
// after the design so that it can be found by name.
QWidget* CreateControl(
    const ControlDesign& design, QWidget& parent, const TwipsScale& scale, const QCursor& handPointer);

// Builds every control of a window and links the ones that take the focus in
// the order of the table.
void CreateControls(std::span<const ControlDesign> designs, QWidget& parent, const TwipsScale& scale);

// The client area of a window: its back colour, filled in.
void PaintClientArea(QWidget& client, const WindowDesign& design);
