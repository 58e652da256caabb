#include "runtime/program.h"

#include "runtime/qt_translation.h"

ProgramFrame::ProgramFrame(const char* programPath)
    : programPath_(programPath != nullptr ? programPath : "hyakunin-drill")
    , argv_{programPath_.data(), nullptr}
    , application_(argc_, argv_.data())
{
    // Ties the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.hyakunin.drill"));
    InstallQtJapaneseTranslation(application_, QtTranslationsDirectory());
}

int ProgramFrame::Run()
{
    return QApplication::exec();
}

void EndProgram()
{
    QCoreApplication::exit(0);
}
