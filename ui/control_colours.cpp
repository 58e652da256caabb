#include "ui/control_colours.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "runtime/contrast_ratio.h"
#include "ui/rgb_colour.h"

ControlColours::ControlColours(QWidget& control, Designed back, std::optional<Designed> text)
    : QObject(&control)
    , control_(control)
    , back_(back)
    , text_(text)
{
    control.installEventFilter(this);
}

void ControlColours::Own(QWidget& control, Designed back, std::optional<Designed> text)
{
    auto* colours = new ControlColours(control, back, text);
    colours->Apply();
}

void ControlColours::Write(QWidget& control, QPalette::ColorRole role, const QColor& colour)
{
    auto* colours = control.findChild<ControlColours*>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT(colours != nullptr);
    colours->written_[role] = colour;
    colours->Apply();
}

bool ControlColours::eventFilter(QObject* watched, QEvent* event)
{
    // Every way a palette can arrive: a new scheme for the whole program, a
    // new style with its own, or a palette set on this control or a parent.
    const QEvent::Type type = event->type();
    const bool arrived = type == QEvent::ApplicationPaletteChange || type == QEvent::PaletteChange
        || type == QEvent::StyleChange;
    if (watched == &control_ && arrived && !applying_) {
        Apply();
    }
    return QObject::eventFilter(watched, event);
}

QPalette ControlColours::Decided() const
{
    const QPalette scheme = QApplication::palette(&control_);
    const auto written = [this](QPalette::ColorRole role) {
        const auto found = written_.find(role);
        return found != written_.end() ? std::optional<QColor>(found->second) : std::nullopt;
    };
    // The scheme's own colour for the control's own role is inherited, not set.
    const auto inherited = [&](const Designed& designed) {
        return !written(designed.role) && designed.colour.fromSystem && designed.colour.systemRole == designed.role;
    };
    const auto colourOf = [&](const Designed& designed) {
        if (const auto colour = written(designed.role)) {
            return *colour;
        }
        return designed.colour.fromSystem ? scheme.color(QPalette::Active, designed.colour.systemRole)
                                          : QColor(designed.colour.rgb);
    };

    // Only what is decided here is set: every other role comes from the
    // parent and the scheme, as for any control.
    QPalette decided;
    decided.setResolveMask(0);
    // One colour in every state, so a locked box shows what was written to it.
    const auto set = [&decided](QPalette::ColorRole role, const QColor& colour) {
        decided.setColor(QPalette::All, role, colour);
    };
    const bool backInherited = inherited(back_);
    const QColor back = colourOf(back_);
    if (!backInherited) {
        set(back_.role, back);
    }
    if (text_ && !(backInherited && inherited(*text_))) {
        QColor text = colourOf(*text_);
        const bool ofTheScheme = text_->colour.fromSystem && !written(text_->role);
        if (ofTheScheme && ContrastRatio(ToRgb(text), ToRgb(back)) < kReadableContrast) {
            text = QColor(text_->colour.rgb);
        }
        set(text_->role, text);
    }
    return decided;
}

void ControlColours::Apply()
{
    const QPalette decided = Decided();
    const QPalette& current = control_.palette();
    bool same = current.resolveMask() == decided.resolveMask();
    for (int role = 0; same && role < QPalette::NColorRoles; ++role) {
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const auto colourRole = QPalette::ColorRole(role);
            if (decided.isBrushSet(group, colourRole) && current.color(group, colourRole) != decided.color(group, colourRole)) {
                same = false;
            }
        }
    }
    if (!same) {
        applying_ = true;
        control_.setPalette(decided);
        applying_ = false;
    }
}
