#include "ui/accessibility/accessible_counts.h"

#include <QLabel>

void NameCountByHeading(QLabel& heading, QLabel& count)
{
    // The buddy gives the labelled-by relation; no caption has an access key,
    // so it adds no shortcut.
    heading.setBuddy(&count);
    count.setAccessibleName(heading.text() + QLatin1Char(' ') + count.text());
}
