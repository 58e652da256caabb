#include "platform/wayland_connection.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <dlfcn.h>

struct wl_display;

void SettleWaylandConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        return;
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = native != nullptr ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                                      : nullptr;
    if (display == nullptr) {
        return;
    }
    // Qt's Wayland plugin has loaded libwayland already; the program itself
    // does not link it, so that it starts on X without it.
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) {
        return;
    }
    using RoundTrip = int (*)(wl_display*);
    if (auto roundTrip = reinterpret_cast<RoundTrip>(dlsym(library, "wl_display_roundtrip")); roundTrip != nullptr) {
        roundTrip(display);
    }
    dlclose(library);
}
