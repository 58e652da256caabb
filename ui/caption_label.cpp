#include "ui/caption_label.h"

#include <QPainter>
#include <QTextLayout>

void CaptionLabel::paintEvent(QPaintEvent* event)
{
    // Only the border, if any: QLabel's own painting would draw the caption again.
    QFrame::paintEvent(event); // NOLINT(bugprone-parent-virtual-call)
    const QRectF area = contentsRect();
    const qreal em = font().pointSizeF() * logicalDpiY() / 72.0;

    QTextLayout layout(text(), font(), this);
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, top));
        top += em;
    }
    layout.endLayout();

    QPainter painter(this);
    painter.setClipRect(area);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, area.topLeft());
}
