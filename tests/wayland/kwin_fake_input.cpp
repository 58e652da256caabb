// Drives KWin's pointer and keyboard as a person would, through KWin's
// fake-input protocol (offered to every client when KWin runs with
// KWIN_WAYLAND_NO_PERMISSION_CHECKS=1), so that what is clicked is whatever
// KWin itself shows there: its own title bar buttons included.
//
//   kwin_fake_input ACTION…     on the compositor named by WAYLAND_DISPLAY
//
// ACTION is one of
//   move X Y     the pointer to X Y in global (compositor) coordinates
//   click        the left button pressed and released
//   key CODE     a key pressed and released, by its Linux input code
//
// Each action is seen by KWin before the next one is sent.

#include "fake-input-client-protocol.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint32_t kLeftButton = 0x110;  // BTN_LEFT
constexpr std::uint32_t kReleased = 0;
constexpr std::uint32_t kPressed = 1;
// keyboard_key came with version 4, absolute moves with 3.
constexpr std::uint32_t kVersionWithKeys = 4;
constexpr std::uint32_t kVersionWithAbsoluteMoves = 3;

struct Globals {
    org_kde_kwin_fake_input* fakeInput = nullptr;
    std::uint32_t version = 0;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto& globals = *static_cast<Globals*>(data);
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) != 0) {
        return;
    }
    globals.version = version < kVersionWithKeys ? version : kVersionWithKeys;
    globals.fakeInput = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, globals.version));
}

void OnGlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

constexpr wl_registry_listener kRegistryListener{.global = OnGlobal, .global_remove = OnGlobalRemove};

int Usage()
{
    std::fputs("usage: kwin_fake_input (move X Y | click | key CODE)…\n", stderr);
    return 2;
}

// A whole non-negative number, or -1.
long Number(std::string_view text)
{
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return -1;
    }
    return std::strtol(std::string(text).c_str(), nullptr, 10);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> actions(argv + 1, argv + argc);
    if (actions.empty()) {
        return Usage();
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::perror("kwin_fake_input: no Wayland compositor to connect to");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (globals.fakeInput == nullptr) {
        std::fputs("kwin_fake_input: the compositor offers no org_kde_kwin_fake_input "
                   "(KWin offers it with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1)\n",
                   stderr);
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(globals.fakeInput, "drill tests", "clicks a window's title bar");

    int status = 0;
    for (std::size_t i = 0; i < actions.size() && status == 0; ++i) {
        const std::string_view action = actions[i];
        const auto operand = [&](std::size_t n) { return i + n < actions.size() ? Number(actions[i + n]) : -1; };
        if (action == "move" && operand(1) >= 0 && operand(2) >= 0 && globals.version >= kVersionWithAbsoluteMoves) {
            org_kde_kwin_fake_input_pointer_motion_absolute(
                globals.fakeInput, wl_fixed_from_int(static_cast<int>(operand(1))),
                wl_fixed_from_int(static_cast<int>(operand(2))));
            i += 2;
        } else if (action == "click") {
            org_kde_kwin_fake_input_button(globals.fakeInput, kLeftButton, kPressed);
            org_kde_kwin_fake_input_button(globals.fakeInput, kLeftButton, kReleased);
        } else if (action == "key" && operand(1) >= 0 && globals.version >= kVersionWithKeys) {
            const auto code = static_cast<std::uint32_t>(operand(1));
            org_kde_kwin_fake_input_keyboard_key(globals.fakeInput, code, kPressed);
            org_kde_kwin_fake_input_keyboard_key(globals.fakeInput, code, kReleased);
            i += 1;
        } else {
            std::fprintf(stderr, "kwin_fake_input: cannot do '%.*s' here (fake-input version %u)\n",
                         static_cast<int>(action.size()), action.data(), globals.version);
            status = Usage();
        }
        if (wl_display_roundtrip(display) < 0) {
            std::perror("kwin_fake_input: the compositor went away");
            status = 1;
        }
    }
    org_kde_kwin_fake_input_destroy(globals.fakeInput);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return status;
}
