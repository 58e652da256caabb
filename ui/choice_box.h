#pragma once

#include <QLineEdit>

// A choice box: an ordinary editable line that also reports a mouse click, a
// left-button press and release over it while it is enabled. Focus, caret moves
// and typing report nothing, and a double click counts once.
class ChoiceBox final : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
