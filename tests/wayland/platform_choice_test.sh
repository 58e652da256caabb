#!/usr/bin/env bash
# The window system the program asks for in a Wayland session that also
# offers X: a Weston of its own (headless) and a virtual X server side by
# side, the program started with both in its environment, once per desktop.
# With Qt's Wayland client before 6.4.3 the program shows its window on X on
# every desktop; from 6.4.3 on, on X on GNOME and on Wayland on Plasma.
# QT_QPA_PLATFORM=wayland always puts it on Wayland.
#
#   platform_choice_test.sh PROGRAM QT_VERSION
set -euo pipefail
program=$(realpath "$1")
qt_version=$2

here=$(cd "$(dirname "$0")" && pwd)

# runtime, socket, drill_pid; start_x_without_bus, start_weston; fail; and the
# exit trap that ends them all.
source "$here/weston_session.sh"

start_x_without_bus
start_weston --backend=headless-backend.so

# Starts the program with DESKTOP as XDG_CURRENT_DESKTOP and any further
# VAR=VALUE settings, and prints where its window showed: x11 or wayland.
# The session says it is a Wayland one, where Qt by itself would use Wayland.
shown_on() {
  local desktop=$1 log=$runtime/protocol.log
  shift
  : >"$log"
  env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$socket" \
    XDG_CURRENT_DESKTOP="$desktop" \
    WAYLAND_DEBUG=client "$@" "$program" 2>"$log" >/dev/null &
  drill_pid=$!
  for _ in $(seq 300); do
    if xdotool search --onlyvisible --pid "$drill_pid" >/dev/null 2>&1; then
      echo x11
      break
    fi
    if grep -q 'xdg_toplevel[@#][0-9]*\.set_title' "$log"; then
      echo wayland
      break
    fi
    kill -0 "$drill_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -TERM "$drill_pid" 2>/dev/null
  wait "$drill_pid" 2>/dev/null || true
  drill_pid=
}

if [[ $(printf '%s\n' "$qt_version" 6.4.3 | sort -V | head -n1) != 6.4.3 ]]; then
  expected=(GNOME:x11 ubuntu:GNOME:x11 KDE:x11 sway:x11)
else
  expected=(GNOME:x11 ubuntu:GNOME:x11 KDE:wayland)
fi
for entry in "${expected[@]}"; do
  desktop=${entry%:*} want=${entry##*:}
  where=$(shown_on "$desktop")
  [[ $where == "$want" ]] || fail "on $desktop the window showed on '${where:-nothing}', not on $want"
  echo "ok: on $desktop, with Qt $qt_version, the window shows on $want"
done
where=$(shown_on KDE QT_QPA_PLATFORM=wayland)
[[ $where == wayland ]] || fail "QT_QPA_PLATFORM=wayland showed the window on '${where:-nothing}'"
echo "ok: QT_QPA_PLATFORM=wayland shows it on Wayland"
