/*
 * Sets the window's accessible description to its direct child labels' captions, joined by single
 * spaces.
 */
#include "ui/accessibility/accessible_window_texts.h"

#include <QLabel>
#include <QStringList>

void DescribeWindowByItsTexts(QWidget& window)
{
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        texts.append(label->text());
    }
    window.setAccessibleDescription(texts.join(QLatin1Char(' ')));
}
