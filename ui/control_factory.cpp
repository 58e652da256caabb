#include "ui/control_factory.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <utility>

#include "ui/japanese_fonts.h"
#include "ui/caption_label.h"
#include "ui/choice_box.h"
#include "ui/palette_roles.h"
#include "ui/pictures.h"
#include "ui/system_colours.h"

namespace {

QFont FontOf(const FontDesign& design)
{
    QFont font = JapaneseFont(QString::fromUtf8(design.face));
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    font.setItalic(design.italic);
    font.setLetterSpacing(QFont::PercentageSpacing, design.spacingPercent);
    return font;
}

// A fixed colour is set once; a colour of the scheme follows the scheme. The
// text role's colour is drawn on the back role's.
void ApplyColours(QWidget& widget, QPalette::ColorRole backRole, const ColourDesign& back,
    QPalette::ColorRole textRole, const ColourDesign& text)
{
    for (const auto& [role, colour] : {std::pair{backRole, back}, std::pair{textRole, text}}) {
        if (!colour.fromSystem) {
            SetRoleColour(widget, role, QColor(colour.rgb));
        }
    }
    if (back.fromSystem) {
        SystemColours::Follow(widget, backRole, back.rgb, std::nullopt);
    }
    if (text.fromSystem) {
        SystemColours::Follow(widget, textRole, text.rgb,
            back.fromSystem ? std::nullopt : std::optional<QPalette::ColorRole>(backRole));
    }
}

QWidget* CreateLabel(const ControlDesign& design, QWidget& parent)
{
    auto* label = new CaptionLabel(QString::fromUtf8(design.caption), &parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(design.alignment | Qt::AlignTop);
    label->setAutoFillBackground(true);
    if (design.border) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
    }
    ApplyColours(*label, QPalette::Window, design.back, QPalette::WindowText, design.text);
    return label;
}

QWidget* CreateTextBox(const ControlDesign& design, QWidget& parent, const QCursor& handPointer)
{
    QLineEdit* box = nullptr;
    if (design.kind == ControlKind::ChoiceBox) {
        box = new ChoiceBox(&parent);
        box->setCursor(handPointer);
    } else {
        box = new QLineEdit(&parent);
    }
    box->setText(QString::fromUtf8(design.caption));
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->setTextMargins(0, 0, 0, 0);
    ApplyColours(*box, QPalette::Base, design.back, QPalette::Text, design.text);
    return box;
}

QWidget* CreateButton(const ControlDesign& design, QWidget& parent)
{
    auto* button = new QPushButton(QString::fromUtf8(design.caption), &parent);
    // Neither Enter nor Escape may press a button: no default, no auto-default.
    button->setAutoDefault(false);
    button->setDefault(false);
    ApplyColours(*button, QPalette::Button, design.back, QPalette::ButtonText, design.text);
    return button;
}

} // namespace

QWidget* CreateControl(
    const ControlDesign& design, QWidget& parent, const TwipsScale& scale, const QCursor& handPointer)
{
    QWidget* control = nullptr;
    switch (design.kind) {
    case ControlKind::Label:
        control = CreateLabel(design, parent);
        break;
    case ControlKind::TextBox:
    case ControlKind::ChoiceBox:
        control = CreateTextBox(design, parent, handPointer);
        break;
    case ControlKind::Button:
        control = CreateButton(design, parent);
        break;
    }
    control->setObjectName(QString::fromLatin1(design.name));
    control->setFont(FontOf(design.font));
    control->setGeometry(scale.Rect(design.left, design.top, design.width, design.height));
    if (design.accessibleName != nullptr) {
        control->setAccessibleName(QString::fromUtf8(design.accessibleName));
    }
    if (design.accessibleDescription != nullptr) {
        control->setAccessibleDescription(QString::fromUtf8(design.accessibleDescription));
    }
    return control;
}

void CreateControls(std::span<const ControlDesign> designs, QWidget& parent, const TwipsScale& scale)
{
    // One pointer for all the boxes that show it: one picture to decode, one cursor on the server.
    const QCursor handPointer = HandPointer();
    QWidget* previous = nullptr;
    for (const ControlDesign& design : designs) {
        QWidget* control = CreateControl(design, parent, scale, handPointer);
        if (control->focusPolicy() == Qt::NoFocus) {
            continue;
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

void PaintClientArea(QWidget& client, const WindowDesign& design)
{
    client.setAutoFillBackground(true);
    SetRoleColour(client, QPalette::Window, QColor(design.back));
}
