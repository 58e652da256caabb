#!/usr/bin/env bash
# The window system the program asks for in a Wayland session that also
# offers X: a Weston of its own (headless) and a virtual X server side by
# side, the program started with both in its environment, once per desktop.
# With Qt's Wayland client before 6.4.3 the program shows its window on X on
# every desktop; from 6.4.3 on, on X on GNOME and on Wayland on Plasma; from
# 6.8.0 on, on Wayland on both.
# QT_QPA_PLATFORM=wayland always puts it on Wayland.
#
#   platform_choice_test.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")

here=$(cd "$(dirname "$0")" && pwd)

# start_x, start_weston, start_drill, fail, poll; and the exit trap that ends
# all they started.
source "$here/../harness/harness.sh"

# The program, and Weston, run as they do where D-Bus is missing.
X_SESSION_BUS=none start_x
start_weston --backend=headless-backend.so
runtime=$HARNESS_RUNTIME

# Starts the program with DESKTOP as XDG_CURRENT_DESKTOP and any further
# VAR=VALUE settings, and sets WHERE to where its window showed: x11 or
# wayland (empty if nowhere within 30 s). The session says it is a Wayland
# one, where Qt by itself would use Wayland.
shown_on() {
  local desktop=$1 log=$runtime/protocol.log
  shift
  : >"$log"
  WHERE=
  start_drill env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" XDG_SESSION_TYPE=wayland \
    WAYLAND_DISPLAY="$WESTON_SOCKET" XDG_CURRENT_DESKTOP="$desktop" \
    WAYLAND_DEBUG=client "$@" "$program" 2>"$log" >/dev/null
  shown_or_gone() {
    if xdotool search --onlyvisible --pid "$DRILL_PID" >/dev/null 2>&1; then
      WHERE=x11
    elif grep -q 'xdg_toplevel[@#][0-9]*\.set_title' "$log"; then
      WHERE=wayland
    else
      kill -0 "$DRILL_PID" 2>/dev/null || return 0 # gone, showing nothing
      return 1
    fi
  }
  poll 30 shown_or_gone || true
  kill -TERM "$DRILL_PID" 2>/dev/null
  wait "$DRILL_PID" 2>/dev/null || true
  DRILL_PID=
}

if ! qt_at_least 6.4.3; then
  expected=(GNOME:x11 ubuntu:GNOME:x11 KDE:x11 sway:x11)
elif ! qt_at_least 6.8.0; then
  expected=(GNOME:x11 ubuntu:GNOME:x11 KDE:wayland)
else
  expected=(GNOME:wayland ubuntu:GNOME:wayland KDE:wayland)
fi
for entry in "${expected[@]}"; do
  desktop=${entry%:*} want=${entry##*:}
  shown_on "$desktop"
  [[ $WHERE == "$want" ]] || fail "on $desktop the window showed on '${WHERE:-nothing}', not on $want"
  echo "ok: on $desktop, with Qt $DRILL_QT_VERSION, the window shows on $want"
done
shown_on KDE QT_QPA_PLATFORM=wayland
[[ $WHERE == wayland ]] || fail "QT_QPA_PLATFORM=wayland showed the window on '${WHERE:-nothing}'"
echo "ok: QT_QPA_PLATFORM=wayland shows it on Wayland"
