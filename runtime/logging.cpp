/*
 * Defines logging categories for the drill, its fonts and translation.
 */
#include "runtime/logging.h"

Q_LOGGING_CATEGORY(lcDrill, "hyakunin.drill")
Q_LOGGING_CATEGORY(lcFonts, "hyakunin.drill.fonts")
Q_LOGGING_CATEGORY(lcTranslation, "hyakunin.drill.translation")
