#include "platform/close_between_frames.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <utility>
#include <vector>

namespace {

// A compositor sends no frame callbacks for a window it does not show
// (minimised, on another workspace); then none is expected to come either.
constexpr std::chrono::milliseconds kNoFrameShown{1000};

// Only Qt's Wayland client before 6.4.3 releases a frame callback twice.
bool FramesReleasedTwice()
{
    return QGuiApplication::platformName() == QLatin1String("wayland")
        && QLibraryInfo::version() < QVersionNumber(6, 4, 3);
}

// Watches one window: holds back each close until the window's next update
// request, and closes it then.
class FrameSyncedClose final : public QObject {
public:
    explicit FrameSyncedClose(QWidget& window)
        : QObject(&window)
        , window_(window)
    {
        window_.installEventFilter(this);
        noFrameShown_.setSingleShot(true);
        noFrameShown_.setInterval(kNoFrameShown);
        connect(&noFrameShown_, &QTimer::timeout, this, &FrameSyncedClose::CloseNow);
    }

    static FrameSyncedClose& Of(QWidget& window)
    {
        // No Q_OBJECT here, so findChild would take any child for one.
        const QObjectList& children = window.children();
        const auto found = std::find_if(children.begin(), children.end(),
            [](const QObject* child) { return dynamic_cast<const FrameSyncedClose*>(child) != nullptr; });
        return found != children.end() ? *static_cast<FrameSyncedClose*>(*found) : *new FrameSyncedClose(window);
    }

    void Then(std::function<void()> after)
    {
        if (after) {
            after_.push_back(std::move(after));
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Close && !closing_ && FramesReleasedTwice()) {
            event->ignore();
            WaitForFrame();
            return true;
        }
        if (watched == watchedHandle_ && noFrameShown_.isActive()) {
            if (event->type() == QEvent::UpdateRequest) {
                // The first may answer a frame older than one drawn since
                // (QWaylandWindow::doHandleFrameCallback, queued before the
                // wait began, asks for no frame on its way); the second is
                // asked for with nothing drawn in between.
                if (--updatesAwaited_ > 0) {
                    watchedHandle_->requestUpdate();
                } else {
                    CloseNow(); // instead of drawing a frame that would only be hidden
                }
                return true;
            }
            // A frame callback late by more than Qt waits for (100 ms) makes
            // Qt call the window hidden; when the callback does come, Qt
            // shows the window again instead of handing out the update.
            if (event->type() == QEvent::Expose) {
                if (!watchedHandle_->isExposed()) {
                    sawHidden_ = true;
                } else if (sawHidden_) {
                    CloseNow();
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void WaitForFrame()
    {
        QWindow* handle = window_.windowHandle();
        if (handle == nullptr || !window_.isVisible()) {
            CloseNow();
            return;
        }
        if (handle != watchedHandle_) {
            handle->installEventFilter(this);
            watchedHandle_ = handle;
        }
        if (!noFrameShown_.isActive()) {
            // Nothing drawn meanwhile: a frame drawn after the awaited one
            // would ask for a callback of its own, and Qt hands out the
            // update request without looking for one.
            window_.setUpdatesEnabled(false);
            updatesAwaited_ = 2;
            sawHidden_ = !handle->isExposed();
            noFrameShown_.start();
            handle->requestUpdate();
        }
    }

    void CloseNow()
    {
        noFrameShown_.stop();
        closing_ = true;
        window_.close();
        closing_ = false;
        window_.setUpdatesEnabled(true);
        for (const std::function<void()>& after : std::exchange(after_, {})) {
            after();
        }
    }

    QWidget& window_;
    QPointer<QWindow> watchedHandle_;
    QTimer noFrameShown_;
    bool closing_ = false;
    bool sawHidden_ = false;
    int updatesAwaited_ = 0;
    std::vector<std::function<void()>> after_;
};

} // namespace

void KeepClosesBetweenFrames(QWidget& window)
{
    FrameSyncedClose::Of(window);
}

void CloseBetweenFrames(QWidget& window, std::function<void()> after)
{
    if (!FramesReleasedTwice() || !window.isVisible()) {
        window.close();
        if (after) {
            after();
        }
        return;
    }
    FrameSyncedClose::Of(window).Then(std::move(after));
    window.close();
}
