#include "ui/choice_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

ChoiceBox::ChoiceBox(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(false);
}

void ChoiceBox::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(event);
}

// The second press of a quick pair arrives here instead of as a press. The
// line edit still selects the word under the pointer, as it does anywhere.
void ChoiceBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLineEdit::mouseDoubleClickEvent(event);
}

void ChoiceBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && isEnabled()) {
        emit clicked();
    }
}

void ChoiceBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    // The line edit keeps its text a few pixels off its edge, clear of this line.
    QPainter painter(this);
    qDrawPlainRect(&painter, rect(), palette().color(QPalette::Active, QPalette::Dark));
}
