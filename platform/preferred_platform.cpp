/*
 * Picks Qt's platform list from the session's displays, the desktop names and the Qt version.
 * PreferredPlatform returns empty unless both a Wayland and an X display are set. Below 6.4.3 it
 * prefers X. Otherwise KDE gets Wayland first, GNOME gets Wayland from 6.8.0 and X before that,
 * and any other desktop gets empty.
 */
#include "platform/preferred_platform.h"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace {

constexpr std::string_view kPreferX = "xcb;wayland";
constexpr std::string_view kPreferWayland = "wayland;xcb";

// XDG_CURRENT_DESKTOP is a colon-separated list, the narrowest name first
// ("ubuntu:GNOME", "GNOME-Classic:GNOME"); names compare without case.
bool NamesDesktop(std::string_view list, std::string_view desktop)
{
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view name = list.substr(0, colon);
        // An empty name, as from "a::b", matches only an empty desktop.
        if (std::equal(name.begin(), name.end(), desktop.begin(), desktop.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            return true;
        }
        // With no colon left, the last name has been tried and the list empties. For example,
        // "ubuntu:GNOME" tries "ubuntu" and then "GNOME".
        list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
    return false;
}

bool AtLeast(QtVersion qt, QtVersion first)
{
    // std::tie compares field by field: 6.5.0 >= 6.4.3 because 5 > 4, while 6.4.2 < 6.4.3.
    return std::tie(qt.major, qt.minor, qt.patch) >= std::tie(first.major, first.minor, first.patch);
}

constexpr QtVersion kFramesFreedSafely{6, 4, 3};
constexpr QtVersion kGnomeFramesAndDialogs{6, 8, 0};

} // namespace

std::string PreferredPlatform(const DesktopSession& session, QtVersion qt)
{
    if (session.waylandDisplay.empty() || session.x11Display.empty()) {
        return {};
    }
    if (!AtLeast(qt, kFramesFreedSafely)) {
        return std::string(kPreferX);
    }
    // KDE is checked first, so a list naming both KDE and GNOME gets Wayland.
    if (NamesDesktop(session.currentDesktop, "KDE")) {
        return std::string(kPreferWayland);
    }
    if (NamesDesktop(session.currentDesktop, "GNOME")) {
        return std::string(AtLeast(qt, kGnomeFramesAndDialogs) ? kPreferWayland : kPreferX);
    }
    return {};
}
