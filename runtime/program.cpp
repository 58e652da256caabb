#include "runtime/program.h"

#include "runtime/qt_translation.h"

#include <QPixmapCache>

ProgramFrame::ProgramFrame(const char* programPath)
    : programPath_(programPath != nullptr ? programPath : "hyakunin-drill")
    , argv_{programPath_.data(), nullptr}
    , application_(argc_, argv_.data())
{
    // Ties the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.hyakunin.drill"));
    InstallQtJapaneseTranslation(application_, QtTranslationsDirectory());
    // No pixmap cache. The style files what it draws under keys that name the
    // window's palette, and every window built anew has a palette of its own,
    // so the explanation window's pixmaps were never found again; and a key
    // the cache drops or clears stays in its index of keys for good. With no
    // room, nothing is filed and no key is kept; the few controls of the drill
    // are drawn afresh at no noticeable cost.
    QPixmapCache::setCacheLimit(0);
}

int ProgramFrame::Run()
{
    return QApplication::exec();
}

void EndProgram()
{
    QCoreApplication::exit(0);
}
