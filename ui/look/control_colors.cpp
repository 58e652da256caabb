#include "ui/look/control_colors.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "engine/color.h"
#include "ui/look/qt_color.h"

ControlColors::ControlColors(QWidget& control, Designed back, std::optional<Designed> text)
    : QObject(&control)
    , control_(control)
    , back_(back)
    , text_(text)
{
    control.installEventFilter(this);
}

void ControlColors::Own(QWidget& control, Designed back, std::optional<Designed> text)
{
    auto* colors = new ControlColors(control, back, text);
    colors->Apply();
}

void ControlColors::Write(QWidget& control, QPalette::ColorRole role, const QColor& color)
{
    auto* colors = control.findChild<ControlColors*>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT(colors != nullptr);
    colors->written_[role] = color;
    colors->Apply();
}

bool ControlColors::eventFilter(QObject* watched, QEvent* event)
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

QPalette ControlColors::Decided() const
{
    const QPalette scheme = QApplication::palette(&control_);
    const auto written = [this](QPalette::ColorRole role) {
        const auto found = written_.find(role);
        return found != written_.end() ? std::optional<QColor>(found->second) : std::nullopt;
    };
    // The scheme's own colour for the control's own role is inherited, not set.
    const auto inherited = [&](const Designed& designed) {
        return !written(designed.role) && designed.color.fromSystem && designed.color.systemRole == designed.role;
    };
    const auto colorOf = [&](const Designed& designed) {
        if (const auto color = written(designed.role)) {
            return *color;
        }
        return designed.color.fromSystem ? scheme.color(QPalette::Active, designed.color.systemRole)
                                          : QColor(designed.color.rgb);
    };

    // Only what is decided here is set: every other role comes from the
    // parent and the scheme, as for any control.
    QPalette decided;
    decided.setResolveMask(0);
    // One colour in every state, so a locked box shows what was written to it.
    const auto set = [&decided](QPalette::ColorRole role, const QColor& color) {
        decided.setColor(QPalette::All, role, color);
    };
    const bool backInherited = inherited(back_);
    const QColor back = colorOf(back_);
    if (!backInherited) {
        set(back_.role, back);
    }
    if (text_ && !(backInherited && inherited(*text_))) {
        QColor text = colorOf(*text_);
        const bool ofTheScheme = text_->color.fromSystem && !written(text_->role);
        if (ofTheScheme && ContrastRatio(ToRgb(text), ToRgb(back)) < kReadableContrast) {
            text = QColor(text_->color.rgb);
        }
        set(text_->role, text);
    }
    return decided;
}

void ControlColors::Apply()
{
    const QPalette decided = Decided();
    const QPalette& current = control_.palette();
    bool same = current.resolveMask() == decided.resolveMask();
    for (int role = 0; same && role < QPalette::NColorRoles; ++role) {
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const auto colorRole = QPalette::ColorRole(role);
            if (decided.isBrushSet(group, colorRole) && current.color(group, colorRole) != decided.color(group, colorRole)) {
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
