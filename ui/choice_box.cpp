#include "ui/choice_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>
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
    // The line edit keeps its text two pixels off its edge, clear of its frame
    // and of the focus ring, which lies within those two pixels.
    QPainter painter(this);
    if (!hasFocus()) {
        qDrawPlainRect(&painter, rect(), palette().color(QPalette::Active, QPalette::Dark));
        return;
    }
    // The focus, as plain as a focused line edit's frame: a ring of the
    // scheme's highlight colour, two device pixels wide or more.
    const int width = int(std::ceil(2 / devicePixelRatioF()));
    const QRegion ring = QRegion(rect()) - QRegion(rect().adjusted(width, width, -width, -width));
    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    for (const QRect& part : ring) {
        painter.fillRect(part, highlight);
    }
}
