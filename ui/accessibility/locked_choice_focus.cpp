/*
 * Where box holds the focus, gives it to the next widget in Qt's focus chain that is not one of
 * the choices, shares box's window and takes tab focus while enabled and visible.
 */
#include "ui/accessibility/locked_choice_focus.h"

#include "ui/choice_box.h"

#include <algorithm>

void PassFocusBeyondChoices(QWidget& box, std::span<ChoiceBox* const> choices)
{
    if (!box.hasFocus()) {
        return;
    }
    // The chain is circular: arriving back at box means no widget qualified, and the focus stays
    // where it is.
    for (QWidget* next = box.nextInFocusChain(); next != &box; next = next->nextInFocusChain()) {
        const bool choice = std::any_of(choices.begin(), choices.end(), [next](const QWidget* c) { return c == next; });
        if (!choice && next->window() == box.window() && next->isEnabled() && next->isVisible()
            && (next->focusPolicy() & Qt::TabFocus) != 0) {
            next->setFocus(Qt::TabFocusReason); // the reason Qt gives when it moves on from a locked box
            return;
        }
    }
}
