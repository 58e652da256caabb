#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <map>
#include <optional>

#include "ui/look/control_design.h"

class QWidget;

// The one home of a control's colours. It decides them from the control's
// design and the current colour scheme, and holds the colours the drill
// writes while it runs. It keeps them through every way a palette reaches the
// control: a new application palette, a new style, and a palette set on the
// control itself, as qt6ct sets one on every widget when it reloads a scheme.
//
// A colour designed as a system colour is the scheme's colour of the role the
// design names (a label's text in the button-text colour takes ButtonText).
// Where that role is the control's own role for it, the control simply
// inherits it, as a control without designed colours does. A text of the
// scheme drawn on a back colour that is not the scheme's must stay readable:
// below 4.5:1 against that back colour, the colour the usual light scheme
// gives the role stands in.
class ControlColors final : public QObject {
    Q_OBJECT
public:
    // A designed colour and the role of the control's palette it fills.
    struct Designed {
        QPalette::ColorRole role;
        ColorDesign color;
    };

    // The control takes its back colour, and its text colour if it has one,
    // from now on and for good.
    static void Own(QWidget& control, Designed back, std::optional<Designed> text);

    // The drill writes colour to role of control: it stays until written again.
    static void Write(QWidget& control, QPalette::ColorRole role, const QColor& color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ControlColors(QWidget& control, Designed back, std::optional<Designed> text);
    [[nodiscard]] QPalette Decided() const;
    void Apply();

    QWidget& control_;
    Designed back_;
    std::optional<Designed> text_;
    std::map<QPalette::ColorRole, QColor> written_;
    bool applying_ = false;
};
