#pragma once

#include <QLineEdit>

// A choice box: an ordinary editable line that also reports a mouse click, a
// left-button press and release over it while it is enabled. Every such press
// and release is one click, however soon it follows the last one: the window
// system reports a quick second press as a double click, and that counts as a
// press too. Focus, caret moves and typing report nothing.
//
// Its frame is a flat line on its edge, where a sunken frame would take the
// width of its border from the text: the longest choices need all of the box.
// With the focus, a ring of the scheme's highlight colour takes the frame's
// place, within the margin the line edit keeps around its text.
class ChoiceBox final : public QLineEdit {
    Q_OBJECT
public:
    explicit ChoiceBox(QWidget* parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
};
