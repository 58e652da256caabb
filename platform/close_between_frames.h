#pragma once

#include <functional>

class QWidget;

// From now on every close of window — by the program, from its frame or by
// the compositor — waits, on Wayland with Qt before 6.4.3, until the
// compositor has shown the last frame the window drew, and then closes it
// before it draws another. Elsewhere windows close at once.
//
// Why: Qt 6.4's Wayland client asks for a frame callback with every frame and
// hears of it on a thread of its own, where the callback's listener releases
// it (QWaylandWindow::callbackListener in qwaylandwindow.cpp). Hiding a window
// releases a callback still on its way on the main thread
// (QWaylandWindow::reset), without the lock that the listener takes later.
// When the compositor's answer is being handed out at that moment, the
// callback is released twice: libwayland aborts (wl_proxy_unref:
// "proxy->refcount > 0") or memory freed is used. Fixed in Qt 6.4.3 and 6.5.0.
// So a window asked to close draws nothing more and waits until Qt has twice
// handed it an update request (or, after a late callback, shown it again):
// Qt does so only once a callback's listener has finished, and the second
// time no frame has been drawn since the wait began, so none is on its way.
void KeepClosesBetweenFrames(QWidget& window);

// Closes window so, then runs after.
void CloseBetweenFrames(QWidget& window, std::function<void()> after = {});
