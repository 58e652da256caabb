/*
 * Hooks into Qt's queue of window system events to catch close requests aimed at one window while
 * a different modal widget is active. Such a request runs the callback and is consumed, and every
 * other event goes on to Qt's default handling. The handler is parented to the window, so it is
 * deleted with it, and its destructor unregisters it. WhenAskedToCloseWhileBlocked only creates it
 * and keeps no pointer.
 */
#include "platform/blocked_close_request.h"

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface_p.h>
#include <utility>

namespace {

// Reads the window system's events before Qt hands them out: the one place
// where a close request that Qt would drop can still be seen, on every
// platform.
class BlockedCloseRequest final : public QObject, public QWindowSystemEventHandler {
public:
    BlockedCloseRequest(QWidget& window, std::function<void()> endProgram)
        : QObject(&window)
        , window_(&window)
        , endProgram_(std::move(endProgram))
    {
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }
    ~BlockedCloseRequest() override
    {
        QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
    }
    BlockedCloseRequest(const BlockedCloseRequest&) = delete;
    BlockedCloseRequest& operator=(const BlockedCloseRequest&) = delete;
    BlockedCloseRequest(BlockedCloseRequest&&) = delete;
    BlockedCloseRequest& operator=(BlockedCloseRequest&&) = delete;

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) override
    {
        if (event->type == QWindowSystemInterfacePrivate::Close && IsBlockedCloseOfWindow(event)) {
            endProgram_();
            // Returning true marks the event handled, so Qt's own close processing never sees it.
            return true;
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }

private:
    bool IsBlockedCloseOfWindow(QWindowSystemInterfacePrivate::WindowSystemEvent* event) const
    {
        const auto* close = static_cast<QWindowSystemInterfacePrivate::CloseEvent*>(event);
        const QWidget* modal = QApplication::activeModalWidget();
        // A null window_ means the window is gone. If modal equals window_, the window is the
        // modal one and not blocked, so its close goes on to Qt as usual.
        return !window_.isNull() && close->window != nullptr && close->window == window_->windowHandle()
            && modal != nullptr && modal != window_;
    }

    QPointer<QWidget> window_;
    std::function<void()> endProgram_;
};

} // namespace

void WhenAskedToCloseWhileBlocked(QWidget& window, std::function<void()> endProgram)
{
    new BlockedCloseRequest(window, std::move(endProgram));
}
