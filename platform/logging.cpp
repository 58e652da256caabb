#include "platform/logging.h"

Q_LOGGING_CATEGORY(lcFonts, "hyakunin.drill.fonts", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTranslation, "hyakunin.drill.translation", QtInfoMsg)
