/*
 * Keeps chosen palette roles of one control in step with the application's palette. Follow records
 * a role on the control's single filter object and resolves it at once. The filter resolves again
 * on each palette change. Release drops a role so that later writes to it stay.
 */
#include "ui/system_colours.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>

#include "runtime/contrast_ratio.h"
#include "ui/rgb_colour.h"

SystemColours::SystemColours(QWidget& control)
    : QObject(&control)
    , control_(control)
{
    control.installEventFilter(this);
}

void SystemColours::Follow(
    QWidget& control, QPalette::ColorRole role, QRgb usual, std::optional<QPalette::ColorRole> drawnOn)
{
    // The first Follow creates the filter as the control's child; later calls find it and add to
    // its list.
    auto* colours = control.findChild<SystemColours*>(QString(), Qt::FindDirectChildrenOnly);
    if (colours == nullptr) {
        colours = new SystemColours(control);
    }
    colours->followed_.push_back({role, usual, drawnOn});
    colours->Resolve();
}

void SystemColours::Release(QWidget& control, QPalette::ColorRole role)
{
    auto* colours = control.findChild<SystemColours*>(QString(), Qt::FindDirectChildrenOnly);
    if (colours != nullptr) {
        std::erase_if(colours->followed_, [role](const Followed& followed) { return followed.role == role; });
    }
}

bool SystemColours::eventFilter(QObject* watched, QEvent* event)
{
    // A new scheme, or a back colour written by the drill, which the text
    // drawn on it must still contrast with.
    const bool changed = event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange;
    if (watched == &control_ && changed && !resolving_) {
        Resolve();
    }
    return QObject::eventFilter(watched, event);
}

void SystemColours::Resolve()
{
    const QPalette scheme = QApplication::palette(&control_);
    QPalette palette = control_.palette();
    bool differs = false;
    for (const Followed& followed : followed_) {
        QColor colour = scheme.color(QPalette::Active, followed.role);
        // The contrast is checked against the control's own current back colour, which the drill
        // may have written, not the scheme's.
        if (followed.drawnOn
            && ContrastRatio(ToRgb(colour), ToRgb(palette.color(QPalette::Active, *followed.drawnOn))) < kReadableContrast) {
            colour = QColor(followed.usual);
        }
        // One colour in every state, so a locked box shows it as an open one does.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            // A role that only inherits its colour is written even when the colour matches, so
            // that it is held in the control's own palette.
            if (palette.color(group, followed.role) != colour || !palette.isBrushSet(group, followed.role)) {
                palette.setColor(group, followed.role, colour);
                differs = true;
            }
        }
    }
    if (differs) {
        // setPalette sends the control a PaletteChange, which would reach eventFilter and call
        // Resolve again; the flag stops that loop.
        resolving_ = true;
        control_.setPalette(palette);
        resolving_ = false;
    }
}
