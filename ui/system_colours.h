#pragma once

#include <QObject>
#include <QPalette>
#include <QRgb>
#include <optional>
#include <vector>

class QWidget;

// The colours a control takes from the desktop's colour scheme, kept up to
// date when the scheme changes while the program runs. A text colour drawn on
// a back colour that does not come from the scheme must stay readable on it:
// where the scheme's colour falls below 4.5:1 against that back colour (white
// text of a dark scheme on a light fixed back colour), the colour the usual
// light scheme gives the role stands in.
class SystemColours final : public QObject {
    Q_OBJECT
public:
    // Role of control follows the scheme from now on. drawnOn names the role
    // of the back colour a text role is drawn on, when that is not the scheme's.
    static void Follow(
        QWidget& control, QPalette::ColorRole role, QRgb usual, std::optional<QPalette::ColorRole> drawnOn);

    // Role of control keeps what is written to it from now on.
    static void Release(QWidget& control, QPalette::ColorRole role);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SystemColours(QWidget& control);
    void Resolve();

    struct Followed {
        QPalette::ColorRole role;
        QRgb usual;
        std::optional<QPalette::ColorRole> drawnOn;
    };
    QWidget& control_;
    std::vector<Followed> followed_;
    bool resolving_ = false;
};
