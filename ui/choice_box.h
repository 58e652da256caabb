#pragma once

#include <QLineEdit>

// A choice box: an ordinary editable line that also reports a mouse click, a
// left-button press and release over it while it is enabled. Every such press
// and release is one click, however soon it follows the last one: the window
// system reports a quick second press as a double click, and that counts as a
// press too. Focus, caret moves and typing report nothing.
class ChoiceBox final : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
