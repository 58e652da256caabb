#pragma once

#include <functional>

class QWidget;

// On X, runs endProgram when the window manager asks window to close while a
// modal window blocks it. Does nothing on other platforms.
//
// Why: Qt drops a close request for a window that a modal window blocks
// (QGuiApplicationPrivate::processCloseEvent checks blockedByModalWindow), so
// under X the drill window's frame could not end the program while the
// explanation window was open. On Wayland the compositor's request arrives as
// QWindow::close() (QWaylandXdgSurface::Toplevel::xdg_toplevel_close), which
// Qt lets through.
void WhenAskedToCloseWhileBlocked(QWidget& window, std::function<void()> endProgram);
