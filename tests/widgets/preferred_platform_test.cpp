/*
 * Checks PreferredPlatform, which picks an order of Qt platform plugins from the desktop session
 * and Qt's version, against a table of sessions. An empty expected string means no choice is made
 * and Qt decides. "xcb;wayland" puts X first, and "wayland;xcb" puts Wayland first. The rows show
 * that a choice is made only when both a Wayland and an X display are present, and that the
 * version thresholds depend on the desktop name.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/preferred_platform.h"

namespace {

// The paired constants bracket the thresholds the rows test. Below 6.4.3, every desktop tested
// gets X first. GNOME keeps X first through 6.7.3 and switches to Wayland at 6.8.0.
constexpr QtVersion kDebian12{6, 4, 2};
constexpr QtVersion kFramesFixed{6, 4, 3};
constexpr QtVersion kQt65{6, 5, 0};
constexpr QtVersion kQt67{6, 7, 3};
constexpr QtVersion kDebian13{6, 8, 2};
constexpr QtVersion kQt7{7, 0, 0};

struct PlatformRow {
    const char* name;
    DesktopSession session;
    QtVersion qt;
    std::string platform;
};

TEST(PreferredPlatform, FollowsTheDesktopTheWaylandSessionAndQtsVersion)
{
    // Each session gives a desktop name, a Wayland display and an X display. Desktop names match
    // without case and by colon-separated entry, so "ubuntu:GNOME" counts as GNOME but
    // "GNOME-Classic" does not.
    const PlatformRow rows[] = {
        {"X session: Qt decides", {"GNOME", "", ":0"}, kDebian12, ""},
        {"Wayland without Xwayland: Qt decides", {"GNOME", "wayland-0", ""}, kDebian12, ""},
        {"no session at all", {"", "", ""}, kDebian12, ""},
        {"GNOME on Debian 12's Qt: X", {"GNOME", "wayland-0", ":0"}, kDebian12, "xcb;wayland"},
        {"Plasma on Debian 12's Qt: X", {"KDE", "wayland-0", ":0"}, kDebian12, "xcb;wayland"},
        {"sway on Debian 12's Qt: X", {"sway", "wayland-1", ":1"}, kDebian12, "xcb;wayland"},
        {"no desktop named on Debian 12's Qt: X", {"", "wayland-0", ":0"}, kDebian12, "xcb;wayland"},
        {"Plasma once frames are freed safely: Wayland", {"KDE", "wayland-0", ":0"}, kFramesFixed, "wayland;xcb"},
        {"Plasma on Qt 6.5: Wayland", {"KDE", "wayland-0", ":0"}, kQt65, "wayland;xcb"},
        {"Plasma on Qt 7: Wayland", {"KDE", "wayland-0", ":0"}, kQt7, "wayland;xcb"},
        {"GNOME on Qt 6.5: X, for its frames", {"GNOME", "wayland-0", ":0"}, kQt65, "xcb;wayland"},
        {"Ubuntu's GNOME, named second", {"ubuntu:GNOME", "wayland-0", ":0"}, kQt65, "xcb;wayland"},
        {"GNOME on the last Qt before its own frames: X", {"GNOME", "wayland-0", ":0"}, kQt67, "xcb;wayland"},
        {"GNOME from Qt 6.8.0: Wayland", {"GNOME", "wayland-0", ":0"}, QtVersion{6, 8, 0}, "wayland;xcb"},
        {"GNOME on Debian 13's Qt: Wayland", {"GNOME", "wayland-0", ":0"}, kDebian13, "wayland;xcb"},
        {"Ubuntu's GNOME on Qt 7: Wayland", {"ubuntu:GNOME", "wayland-0", ":0"}, kQt7, "wayland;xcb"},
        {"Plasma on Debian 13's Qt: Wayland", {"KDE", "wayland-0", ":0"}, kDebian13, "wayland;xcb"},
        {"sway on Debian 13's Qt: Qt decides", {"sway", "wayland-1", ":1"}, kDebian13, ""},
        {"desktop names compare without case", {"kde", "wayland-0", ":0"}, kQt65, "wayland;xcb"},
        {"GNOME-Classic is not GNOME by itself", {"GNOME-Classic", "wayland-0", ":0"}, kQt65, ""},
        {"sway on Qt 6.5: Qt decides", {"sway", "wayland-1", ":1"}, kQt65, ""},
        {"Qt 6.4.2 before 6.4.3, 6.3.9 too", {"KDE", "wayland-0", ":0"}, QtVersion{6, 3, 9}, "xcb;wayland"},
    };
    // Streaming the row name labels a failure with its row, and EXPECT rather than ASSERT lets the
    // remaining rows still run.
    for (const PlatformRow& row : rows) {
        EXPECT_EQ(PreferredPlatform(row.session, row.qt), row.platform) << row.name;
    }
}

} // namespace
