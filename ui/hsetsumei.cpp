#include "ui/hsetsumei.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include "platform/modal.h"
#include "ui/accessibility/accessible_window_texts.h"
#include "ui/control_factory.h"
#include "ui/explanation_window_design.h"

hsetsumei::hsetsumei()
    : QDialog(nullptr,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("hsetsumei"));
    setWindowTitle(QString::fromUtf8(kExplanationWindow.caption));
    // The back colour is painted, not set in the window's palette: the button
    // would inherit a palette new at every opening, and the style files what
    // it draws under keys that name the palette, so every opening would add
    // entries that are never found again. The button takes the scheme's
    // palette itself, the same at every opening.
    setAttribute(Qt::WA_OpaquePaintEvent);

    const TwipsScale scale = TwipsScale::ForScreen(screen());
    const ExplanationWindowControls controls = CreateExplanationWindowControls(*this, scale);
    resize(scale.Size(kExplanationWindow.clientWidth, kExplanationWindow.clientHeight));
    DescribeWindowByItsTexts(*this);

    connect(controls.close, &QPushButton::clicked, this, &hsetsumei::Command1_Click);
    controls.close->setFocus();
}

void hsetsumei::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(event->rect(), QColor(kExplanationWindow.back));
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
