#include "platform/modal.h"

#include "platform/close_between_frames.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QWindow>

namespace {

// The window the program's user is working in: the active one, or else the
// main window.
QWidget* WindowBelongedTo(const QWidget& window)
{
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != &window) {
        return active;
    }
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget* candidate : topLevels) {
        if (candidate != &window && candidate->isVisible() && qobject_cast<QMainWindow*>(candidate) != nullptr) {
            return candidate;
        }
    }
    return nullptr;
}

} // namespace

void ShowModal(QDialog& window)
{
    // Under X, Qt writes WM_TRANSIENT_FOR only for dialogs; on Wayland the
    // transient parent becomes xdg_toplevel.set_parent. The frame hints stay.
    window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    window.setWindowModality(Qt::ApplicationModal);
    if (QWidget* owner = WindowBelongedTo(window); owner != nullptr) {
        window.winId(); // the window handle exists from here on
        window.windowHandle()->setTransientParent(owner->windowHandle());
    }
    KeepClosesBetweenFrames(window);
    window.exec();
}

void UnloadWindow(QWidget& window)
{
    window.close();
}
