#pragma once

#include <QString>

class QCoreApplication;

// Installs Qt's own Japanese translation (qtbase_ja.qm from directory), so that
// what Qt draws itself, such as the context menu of a text box, reads in
// Japanese like the rest of the program, whatever the user's locale. Where the
// file is missing, says so once on the log and goes on in Qt's own words.
// Returns whether the translation was installed.
bool InstallQtJapaneseTranslation(QCoreApplication& application, const QString& directory);

// Qt's own translations as Qt was built to find them (Debian's
// qt6-translations-l10n installs there).
QString QtTranslationsDirectory();
