#include "platform/program.h"

#include "platform/blocked_close_request.h"
#include "platform/close_between_frames.h"
#include "platform/logging.h"
#include "platform/preferred_platform.h"
#include "platform/qt_translation.h"
#include "platform/wayland_connection.h"

#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <vector>

namespace {

// Asks Qt for the platform this program works best on in the session, unless
// the user named one in QT_QPA_PLATFORM. Runs before the toolkit starts.
bool ChoosePlatform()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        return false;
    }
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray x11 = qgetenv("DISPLAY");
    const QVersionNumber qt = QLibraryInfo::version();
    const std::string platform = PreferredPlatform({desktop.toStdString(), wayland.toStdString(), x11.toStdString()},
        {qt.majorVersion(), qt.minorVersion(), qt.microVersion()});
    if (platform.empty()) {
        return false;
    }
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
    return true;
}

// While the program ends, the user's input reaches no window.
class InputStop final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

InputStop inputStop;
bool ending = false;

// The modal window on top first; the drill window, which lives for the whole
// run, last.
std::vector<QPointer<QWidget>> WindowsInClosingOrder()
{
    std::vector<QPointer<QWidget>> windows;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr) {
        windows.emplace_back(modal);
    }
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget* window : topLevels) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog) && window != modal) {
            windows.emplace_back(window);
        }
    }
    return windows;
}

void CloseInTurn(std::vector<QPointer<QWidget>> windows, std::size_t next)
{
    while (next < windows.size() && (windows.at(next).isNull() || !windows.at(next)->isVisible())) {
        ++next;
    }
    if (next == windows.size()) {
        QCoreApplication::instance()->removeEventFilter(&inputStop);
        ending = false;
        QCoreApplication::exit(0);
        return;
    }
    QWidget& window = *windows.at(next);
    CloseBetweenFrames(window, [windows = std::move(windows), next] { CloseInTurn(windows, next + 1); });
}

// A close of the startup window that the program did not start itself.
class EndOnClose final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && !ending) {
            event->ignore();
            // Once this close has returned: one that came through
            // QWindow::close() (the compositor's, with Qt before 6.7.1)
            // makes every close of the window inside it do nothing, so the
            // program would never end.
            QTimer::singleShot(0, this, EndProgram);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

ProgramFrame::ProgramFrame(const char* programPath)
    : platformChosen_(ChoosePlatform())
    , programPath_(programPath != nullptr ? programPath : "hyakunin-drill")
    , argv_{programPath_.data(), nullptr}
    , application_(argc_, argv_.data())
{
    QuietQtNoise();
    // Ties the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.hyakunin.drill"));
    InstallQtJapaneseTranslation(application_, QtTranslationsDirectory());
}

ProgramFrame::~ProgramFrame()
{
    SettleWaylandConnection();
}

int ProgramFrame::Run()
{
    return QApplication::exec();
}

void EndProgram()
{
    if (ending) {
        return;
    }
    ending = true;
    QCoreApplication::instance()->installEventFilter(&inputStop);
    CloseInTurn(WindowsInClosingOrder(), 0);
}

void EndProgramWhenClosed(QWidget& window)
{
    KeepClosesBetweenFrames(window);
    window.installEventFilter(new EndOnClose(&window));
    WhenAskedToCloseWhileBlocked(window, EndProgram);
}
