#!/usr/bin/env bash
# Installs what is missing, builds, and starts the drill. Without a display it
# starts the drill on a virtual X server of its own and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
bash scripts/build.sh
if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  # Without a session bus of the desktop's, a private one that ends with the
  # drill: libdbus would otherwise start one for the display that stays.
  [[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || exec dbus-run-session -- build/hyakunin-drill
  exec build/hyakunin-drill
fi
echo "No display: the drill runs on a virtual X server (Xvfb) you cannot see."
echo "scripts/screenshot.sh shows what it draws; Ctrl-C ends it."
exec xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24 -noreset' \
  dbus-run-session -- build/hyakunin-drill
