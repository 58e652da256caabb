#pragma once

#include <string>
#include <string_view>

// The version of Qt the program runs on, as its libraries report it.
struct QtVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;
};

// What the session tells a program about the desktop it runs on: the values of
// XDG_CURRENT_DESKTOP, WAYLAND_DISPLAY and DISPLAY (empty when unset).
struct DesktopSession {
    std::string_view currentDesktop;
    std::string_view waylandDisplay;
    std::string_view x11Display;
};

// The Qt platforms the program asks for in that session, in Qt's own list form
// ("xcb;wayland": the first that starts), or an empty text to leave the choice
// to Qt. Only a Wayland session that also offers X (Xwayland) leaves a choice.
//
// Qt's Wayland client before 6.4.3 can release a window's frame callback
// twice, once on the main thread as the window hides and once on its
// frame-event thread (QWaylandWindow::reset against the callback listener in
// qwaylandwindow.cpp), and Qt's own menus hide that way at every choice; the
// program cannot keep them from it, so there X is preferred on every desktop.
// From 6.4.3 on, Plasma (KWin) draws its own frames around Wayland windows and
// keeps dialogs over their parents, so Wayland is preferred there. GNOME
// (mutter) frames no Wayland window: before 6.8.0 Qt drew a plain grey frame
// of its own there and could not ask mutter to attach a modal dialog to its
// window, so X is preferred on GNOME; from 6.8.0 Qt draws GNOME's own style
// of frame (its Adwaita decoration, chosen when XDG_CURRENT_DESKTOP names
// GNOME) and marks dialogs modal (xdg-dialog-v1, which mutter 47 and later
// attach), so Wayland is preferred there too.
std::string PreferredPlatform(const DesktopSession& session, QtVersion qt);
