/*
 * Defines the program's log categories at info level and mutes Qt's Wayland text-input warnings.
 */
#include "platform/logging.h"

#include <QString>

Q_LOGGING_CATEGORY(lcFonts, "hyakunin.drill.fonts", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTranslation, "hyakunin.drill.translation", QtInfoMsg)

void QuietQtNoise()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.wayland.textinput.warning=false"));
}
