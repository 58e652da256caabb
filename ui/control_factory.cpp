/*
 * Turns design tables into widgets. Each ControlDesign entry becomes a caption label, a line edit,
 * a choice box or a push button with its name, font, scaled geometry, accessible texts and colour
 * handling. CreateControls keeps the table's order, so the widget at index i comes from entry i.
 * The window-specific builders then find their controls by design name at compile time and cast
 * each one to the class its kind is made as; WidgetOf records that class and must agree with what
 * CreateControl builds.
 */
#include "ui/control_factory.h"

#include <QDialog>
#include <algorithm>
#include <iterator>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>

#include "ui/caption_label.h"
#include "ui/choice_box.h"
#include "ui/drill_window_design.h"
#include "ui/explanation_window_design.h"
#include "ui/look/control_colors.h"
#include "ui/look/japanese_fonts.h"

namespace {

QFont FontOf(const FontDesign& design)
{
    QFont font = JapaneseFont(QString::fromUtf8(design.face));
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    font.setItalic(design.italic);
    // The design's spacing is given as a percentage of normal letter spacing, where 100 leaves it
    // unchanged.
    font.setLetterSpacing(QFont::PercentageSpacing, design.spacingPercent);
    return font;
}

QWidget* CreateLabel(const ControlDesign& design, QWidget& parent)
{
    auto* label = new CaptionLabel(QString::fromUtf8(design.caption), &parent);
    label->setTextFormat(Qt::PlainText);
    // AlignTop is always added, because CaptionLabel lays its lines out from the top edge.
    label->setAlignment(design.alignment | Qt::AlignTop);
    // Auto-fill is needed for the label's Window colour to be painted behind the caption.
    label->setAutoFillBackground(true);
    if (design.border) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
    }
    ControlColors::Own(*label, {QPalette::Window, design.back}, {{QPalette::WindowText, design.text}});
    return label;
}

QWidget* CreateTextBox(const ControlDesign& design, QWidget& parent)
{
    // Choice boxes and plain text boxes share every setting below; only the class differs, and
    // that class is what WidgetOf expects.
    QLineEdit* box = design.kind == ControlKind::ChoiceBox ? new ChoiceBox(&parent) : new QLineEdit(&parent);
    box->setText(QString::fromUtf8(design.caption));
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Zero margins leave the whole box width to the text.
    box->setTextMargins(0, 0, 0, 0);
    ControlColors::Own(*box, {QPalette::Base, design.back}, {{QPalette::Text, design.text}});
    return box;
}

QWidget* CreateButton(const ControlDesign& design, QWidget& parent)
{
    auto* button = new QPushButton(QString::fromUtf8(design.caption), &parent);
    // Neither Enter nor Escape may press a button: no default, no auto-default.
    button->setAutoDefault(false);
    button->setDefault(false);
    ControlColors::Own(*button, {QPalette::Button, design.back}, {{QPalette::ButtonText, design.text}});
    return button;
}

QWidget* CreateControl(const ControlDesign& design, QWidget& parent, const TwipsScale& scale)
{
    QWidget* control = nullptr;
    // Every ControlKind needs a case here: control is used after the switch without a null check.
    switch (design.kind) {
    case ControlKind::Label:
        control = CreateLabel(design, parent);
        break;
    case ControlKind::TextBox:
    case ControlKind::ChoiceBox:
        control = CreateTextBox(design, parent);
        break;
    case ControlKind::Button:
        control = CreateButton(design, parent);
        break;
    }
    control->setObjectName(QString::fromLatin1(design.name));
    control->setFont(FontOf(design.font));
    // The design's position and size are in design units, and scale turns them into pixels for
    // this screen.
    control->setGeometry(scale.Rect(design.left, design.top, design.width, design.height));
    // A null accessible text leaves Qt's own default in place.
    if (design.accessibleName != nullptr) {
        control->setAccessibleName(QString::fromUtf8(design.accessibleName));
    }
    if (design.accessibleDescription != nullptr) {
        control->setAccessibleDescription(QString::fromUtf8(design.accessibleDescription));
    }
    return control;
}

// The widget class the factory makes of each kind of control.
template <ControlKind> struct WidgetOf;
// Each specialisation must name the class CreateControl builds for that kind, because Made casts
// on the strength of it.
template <> struct WidgetOf<ControlKind::Label> {
    using Type = CaptionLabel;
};
template <> struct WidgetOf<ControlKind::TextBox> {
    using Type = QLineEdit;
};
template <> struct WidgetOf<ControlKind::ChoiceBox> {
    using Type = ChoiceBox;
};
template <> struct WidgetOf<ControlKind::Button> {
    using Type = QPushButton;
};

// The control made from entry kIndex of the table kDesigns, as the class its
// kind is made as.
template <const auto& kDesigns, std::size_t kIndex> auto* Made(const std::vector<QWidget*>& made)
{
    using Widget = typename WidgetOf<kDesigns[kIndex].kind>::Type;
    // The cast is unchecked. Because the kind is read from kDesigns at compile time, the table
    // must be usable in constant expressions.
    return static_cast<Widget*>(made.at(kIndex));
}

} // namespace

std::vector<QWidget*> CreateControls(std::span<const ControlDesign> designs, QWidget& parent, const TwipsScale& scale)
{
    std::vector<QWidget*> made;
    made.reserve(designs.size());
    // std::transform runs in table order, so made[i] is built from designs[i], the index that
    // DesignIndex returns.
    std::transform(designs.begin(), designs.end(), std::back_inserter(made),
        [&](const ControlDesign& design) { return CreateControl(design, parent, scale); });
    return made;
}

DrillWindowControls CreateDrillWindowControls(QWidget& client, const TwipsScale& scale)
{
    const std::vector<QWidget*> made = CreateControls(kDrillWindowControls, client, scale);
    DrillWindowControls controls;
    // Each name is turned into an index at compile time, since it is passed as a template
    // argument.
    controls.question = Made<kDrillWindowControls, DesignIndex(kDrillWindowControls, "Text1")>(made);
    controls.rightHeading = Made<kDrillWindowControls, DesignIndex(kDrillWindowControls, "Label4")>(made);
    controls.wrongHeading = Made<kDrillWindowControls, DesignIndex(kDrillWindowControls, "Label5")>(made);
    controls.rightCount = Made<kDrillWindowControls, DesignIndex(kDrillWindowControls, "Label6")>(made);
    controls.wrongCount = Made<kDrillWindowControls, DesignIndex(kDrillWindowControls, "Label7")>(made);
    controls.feedback = Made<kDrillWindowControls, DesignIndex(kDrillWindowControls, "Label8")>(made);
    controls.next = Made<kDrillWindowControls, DesignIndex(kDrillWindowControls, "Command1")>(made);
    controls.end = Made<kDrillWindowControls, DesignIndex(kDrillWindowControls, "Command2")>(made);
    // The lambda runs at compile time to initialise a static constexpr, so reaching the throw
    // stops the build when a slot names a box that is not a choice box. Entry 0 stays 0 and is
    // never read.
    static constexpr auto kChoiceIndex = [] {
        std::array<std::size_t, kSlotEntries> index{};
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            index.at(slot) = DesignIndex(kDrillWindowControls, kChoiceBoxNames.at(slot));
            if (kDrillWindowControls.at(index.at(slot)).kind != ControlKind::ChoiceBox) {
                throw "a slot's box is not a choice box";
            }
        }
        return index;
    }();
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        // This cast relies on the kind check made in kChoiceIndex.
        controls.choices.at(slot) = static_cast<ChoiceBox*>(made.at(kChoiceIndex.at(slot)));
    }
    return controls;
}

ExplanationWindowControls CreateExplanationWindowControls(QDialog& window, const TwipsScale& scale)
{
    const std::vector<QWidget*> made = CreateControls(kExplanationWindowControls, window, scale);
    // Only the button is handed back. The other controls live on as children of the window.
    return {Made<kExplanationWindowControls, DesignIndex(kExplanationWindowControls, "Command1")>(made)};
}

void PaintClientArea(QWidget& client, const WindowDesign& design)
{
    // The client area fills its background with the design's fixed colour. No text colour is set,
    // so text roles come from the scheme.
    client.setAutoFillBackground(true);
    ControlColors::Own(client, {QPalette::Window, Fixed(design.back)}, std::nullopt);
}
