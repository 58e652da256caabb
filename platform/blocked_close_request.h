#pragma once

#include <functional>

class QWidget;

// Runs endProgram when the window system asks window to close while a modal
// window blocks it.
//
// Why: Qt drops a window system's close request for a window that a modal
// window blocks (QGuiApplicationPrivate::processCloseEvent checks
// blockedByModalWindow, and its comment calls that intended), so the drill
// window's frame could not end the program while the explanation window was
// open. Under X that holds for every Qt; under Wayland from Qt 6.7.1, whose
// xdg-shell client hands the compositor's close over as such a request
// (QWaylandXdgSurface::Toplevel::xdg_toplevel_close) where earlier ones called
// QWindow::close(), which Qt lets through.
void WhenAskedToCloseWhileBlocked(QWidget& window, std::function<void()> endProgram);
