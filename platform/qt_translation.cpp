#include "platform/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/logging.h"

bool InstallQtJapaneseTranslation(QCoreApplication& application, const QString& directory)
{
    // The program speaks Japanese everywhere, so the language is its choice,
    // not the locale's: the file is named outright.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
            directory)) {
        qCWarning(lcTranslation, "Qt's Japanese translation qtbase_ja.qm is not in %s, so Qt's own menus read in "
                                 "English; install the Debian package qt6-translations-l10n",
            qPrintable(directory));
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QString QtTranslationsDirectory()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
