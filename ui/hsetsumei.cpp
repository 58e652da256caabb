#include "ui/hsetsumei.h"

#include <QKeyEvent>
#include <QPushButton>

#include "runtime/modal.h"
#include "ui/accessible_window_texts.h"
#include "ui/control_factory.h"
#include "ui/explanation_window_design.h"

hsetsumei::hsetsumei()
    : QDialog(nullptr,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("hsetsumei"));
    setWindowTitle(QString::fromUtf8(kExplanationWindow.caption));
    PaintClientArea(*this, kExplanationWindow);

    const TwipsScale scale = TwipsScale::ForScreen(screen());
    CreateControls(kExplanationWindowControls, *this, scale);
    resize(scale.Size(kExplanationWindow.clientWidth, kExplanationWindow.clientHeight));
    DescribeWindowByItsTexts(*this);

    auto* button = findChild<QPushButton*>(QStringLiteral("Command1"));
    connect(button, &QPushButton::clicked, this, &hsetsumei::Command1_Click);
    button->setFocus();
}

void hsetsumei::keyPressEvent(QKeyEvent* event)
{
    // The window closes by its button or its frame, not by Escape.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void hsetsumei::Command1_Click()
{
    UnloadWindow(*this);
}
