#include "platform/preferred_platform.h"

#include <algorithm>
#include <cctype>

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
        if (std::equal(name.begin(), name.end(), desktop.begin(), desktop.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            return true;
        }
        list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
    return false;
}

bool FreesFramesSafely(QtVersion qt)
{
    return qt.major > 6 || (qt.major == 6 && (qt.minor > 4 || (qt.minor == 4 && qt.patch >= 3)));
}

} // namespace

std::string PreferredPlatform(const DesktopSession& session, QtVersion qt)
{
    if (session.waylandDisplay.empty() || session.x11Display.empty()) {
        return {};
    }
    if (!FreesFramesSafely(qt)) {
        return std::string(kPreferX);
    }
    if (NamesDesktop(session.currentDesktop, "KDE")) {
        return std::string(kPreferWayland);
    }
    if (NamesDesktop(session.currentDesktop, "GNOME")) {
        return std::string(kPreferX);
    }
    return {};
}
