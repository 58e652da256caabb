#pragma once

#include <QDialog>

// The explanation window: fixed texts and one button that closes it. It is
// built anew at each opening and holds no state.
class hsetsumei final : public QDialog {
    Q_OBJECT
public:
    hsetsumei();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Command1_Click();
};
