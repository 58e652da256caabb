#!/usr/bin/env bash
# Qt's own words in Japanese on a real X server, read as assistive technology
# reads them (AT-SPI): the context menu of the question box and of a choice
# box, with LANG unset and with LANG=en_US.UTF-8 (for the program alone: the
# test's own tools keep the test's locale).
#
#   qt_words_test.sh PROGRAM SCREEN_PROBE
set -euo pipefail
program=$1
probe=$2
here=$(dirname "$0")
source "$here/x_session.sh"
# Debian's Python, which has the AT-SPI bindings (python3-pyatspi).
python=/usr/bin/python3
"$python" -c 'import pyatspi' || { echo "FAILED: python3-pyatspi is not installed" >&2; exit 1; }

private=$(mktemp -d)
chmod 700 "$private"
start_x
trap 'stop_x; rm -rf "$private"' EXIT
export XDG_RUNTIME_DIR=$private

failed=0
for lang in unset en_US.UTF-8; do
  locale=(-u LC_ALL -u LC_MESSAGES -u LANGUAGE -u LANG)
  [[ $lang == unset ]] || locale+=("LANG=$lang")
  # The program's private bus, where its accessibility bus is found; the
  # reader joins it.
  start_drill bash -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$0"; exec env "$@"' "$private/bus" \
    "${locale[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
  # Found by its class: with LANG unset Qt 6.4 writes the title into WM_NAME
  # as UTF-8 bytes typed Latin-1 (qstringToXTP in qxcbwindow.cpp, for
  # QXcbWindow::setWindowTitle: Xlib's text conversion knows no C.UTF-8), so a
  # search by name fails there; _NET_WM_NAME, which desktops show, is right.
  DRILL_WINDOW=$(timeout 60 xdotool search --sync --onlyvisible --class hyakunin-drill 2>/dev/null | head -n1) || true
  [[ -n $DRILL_WINDOW ]] || { echo "FAILED: the drill window did not appear within 60 seconds" >&2; exit 1; }
  read_drawn_window "$probe"
  eval "$(xdotool getwindowgeometry --shell "$DRILL_WINDOW")"
  for box in Text1 Text3; do
    centre=$(centre_of "$REPORT" "$box")
    echo "LANG $lang, context menu of $box:"
    DBUS_SESSION_BUS_ADDRESS=$(cat "$private/bus") timeout 60 "$python" "$here/read_context_menu.py" \
      $((X + ${centre%,*})) $((Y + ${centre#*,})) || failed=1
  done
  press_end_button "$(centre_of "$REPORT" Command2)" 10
  check_nothing_left
  xdotool mousemove 0 0 # the next run's click must move the mouse
done
((failed == 0)) || { echo "FAILED: a context menu is not all in Japanese" >&2; exit 1; }
echo "1 passed, 0 failed"
