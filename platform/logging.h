#pragma once

#include <QLoggingCategory>

// The program's diagnostics, by category, so that users and tests turn them
// on and off by rule (QT_LOGGING_RULES="hyakunin.drill.*.debug=true").
// Information and warnings show by default, debug messages when a rule asks.
Q_DECLARE_LOGGING_CATEGORY(lcFonts) // "hyakunin.drill.fonts": faces and their fit
Q_DECLARE_LOGGING_CATEGORY(lcTranslation) // "hyakunin.drill.translation": Qt's own words
