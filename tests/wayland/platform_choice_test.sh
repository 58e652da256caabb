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

runtime=$(mktemp -d)
chmod 0700 "$runtime"
socket=drill-$(basename "$runtime")
xvfb_pid= weston_pid= drill_pid=

cleanup() {
  set +e
  [[ -n $drill_pid ]] && kill -KILL "$drill_pid" 2>/dev/null && wait "$drill_pid" 2>/dev/null
  [[ -n $weston_pid ]] && kill -TERM -- "-$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$runtime"
  return 0
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

fd_file=$runtime/displayfd
: >"$fd_file"
setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$fd_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 300); do
  [[ -s $fd_file ]] && break
  sleep 0.1
done
display=$(head -n1 "$fd_file")
[[ $display =~ ^[0-9]+$ ]] || fail "Xvfb did not report its display"
export DISPLAY=:$display DBUS_SESSION_BUS_ADDRESS=disabled:

XDG_RUNTIME_DIR=$runtime setsid weston --no-config --idle-time=0 --use-pixman --socket="$socket" \
  --backend=headless-backend.so >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 300); do
  [[ -S $runtime/$socket ]] && break
  sleep 0.1
done
[[ -S $runtime/$socket ]] || fail "Weston did not start"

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
    if grep -q 'xdg_toplevel@[0-9]*\.set_title' "$log"; then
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
