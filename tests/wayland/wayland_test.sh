#!/usr/bin/env bash
# Runs the real program natively on a Weston compositor of its own and reads
# what it told the compositor from its Wayland protocol log: the drill window's
# title, app id and size (the client area of its design, in logical pixels,
# below the menu bar), buffers drawn at the output's scale, and nothing else on
# stderr. SCREEN_PROBE tells the design's size (--design).
#
#   wayland_test.sh PROGRAM SCREEN_PROBE headless SCALE
#       Weston without a screen or a seat, at the given output scale.
#   wayland_test.sh PROGRAM SCREEN_PROBE nested
#       Weston as a window on a virtual X server, driven with xdotool: the menu
#       opens the explanation window, which must have the drill window as its
#       parent, its button closes it, and the end menu ends the program with
#       status 0.
#
# Qt's own title bar is turned off (QT_WAYLAND_DISABLE_WINDOWDECORATION), so
# the window geometry is the program's window alone, as under a compositor
# that draws the frames itself.
set -euo pipefail
program=$(realpath "$1")
probe=$(realpath "$2")
mode=$3
scale=${4:-1}
here=$(cd "$(dirname "$0")" && pwd)

# start_x (the virtual X server the nested compositor shows on),
# start_weston, start_drill, fail, wait_until; and the exit trap that ends all
# they started.
source "$here/../harness/harness.sh"
# summary, fact_of, locate_drill_window, hover_to_next_menu.
source "$here/protocol_facts.sh"
drill_pid=
log=
# DESIGN_WIDTH × DESIGN_HEIGHT, the client area as designed.
read_design "$probe"

# A failure shows what the program told the compositor.
show_protocol() {
  [[ -s $log ]] || return 0
  echo "--- what the program told the compositor:"
  summary
}
FAIL_HOOKS+=(show_protocol)

# Waits up to 30 s for COUNT lines (1 unless given) of the summary matching
# the extended regex PATTERN; fails at once if the program ends first.
wait_for() {
  local pattern=$1 what=$2 count=${3:-1}
  logged() {
    (($(summary | grep -Ec -- "$pattern") >= count)) && return 0
    [[ -z $drill_pid ]] || kill -0 "$drill_pid" 2>/dev/null || fail "the program ended before $what"
    return 1
  }
  wait_until 30 "$what" logged
}

# Weston, then its runtime folder and socket.
start_compositor() {
  start_weston "$@"
  runtime=$HARNESS_RUNTIME socket=$WESTON_SOCKET log=$HARNESS_RUNTIME/protocol.log
}

# Natively on Wayland, with no X display to fall back to and no session bus.
start_drill_natively() {
  : >"$log"
  start_drill env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    QT_WAYLAND_DISABLE_WINDOWDECORATION=1 DBUS_SESSION_BUS_ADDRESS=disabled: WAYLAND_DEBUG=client \
    "$program" 2>"$log" >"$runtime/stdout"
  drill_pid=$DRILL_PID
}

check_drill_window() {
  wait_for '^window 百人一首 buffer ' "the drill window's first frame"
  [[ $(fact_of 百人一首 app_id) == org.hyakunin.drill ]] || fail "app id is '$(fact_of 百人一首 app_id)'"
  echo "ok: the drill window 百人一首 has the app id org.hyakunin.drill"

  local width height buffer_width buffer_height
  read -r width height < <(fact_of 百人一首 geometry)
  [[ $width == "$DESIGN_WIDTH" ]] || fail "the window is $width logical pixels wide, not $DESIGN_WIDTH"
  # The menu bar is one line of text above the client area.
  menu_height=$((height - DESIGN_HEIGHT))
  ((menu_height >= 12 && menu_height <= 60)) || fail "the window is $height high: no room for $DESIGN_HEIGHT and a menu bar"
  echo "ok: the window is $width × $height logical pixels: the client area and a menu bar of $menu_height"

  [[ $(fact_of 百人一首 scale) == "$scale" ]] || fail "buffer scale $(fact_of 百人一首 scale), output scale $scale"
  read -r buffer_width buffer_height < <(fact_of 百人一首 buffer)
  ((buffer_width == width * scale && buffer_height == height * scale)) ||
    fail "drawn at $buffer_width × $buffer_height for a $width × $height window at scale $scale"
  echo "ok: drawn at scale $scale, $buffer_width × $buffer_height device pixels"
}

check_quiet() {
  local said
  said=$(summary | sed -n 's/^program says //p')
  # Where the locale it runs in is not UTF-8, Qt (from 6.8 on Debian) says
  # that it switched to one: the user's locale speaks there, not the program.
  if [[ $(locale charmap 2>/dev/null) != UTF-8 ]]; then
    said=$(grep -v -e '^Detected locale ".*" with character encoding ".*", which is not UTF-8\.$' \
      -e '^Qt depends on a UTF-8 locale, and has switched to ".*" instead\.$' \
      -e '^If this causes problems, reconfigure your locale\. See the locale(1) manual$' \
      -e '^for more information\.$' <<<"$said" || true)
  fi
  [[ -z $said ]] || fail "the program wrote to stderr: $said"
  [[ ! -s $runtime/stdout ]] || fail "the program wrote to stdout: $(cat "$runtime/stdout")"
  echo "ok: the program wrote nothing on stdout or stderr"
}

# A click at X Y in the drill window's logical pixels. Weston's window sits
# at the X server's top-left; the pointer reported where it entered the drill
# window, which fixes where that window lies on Weston's output. (xdotool's
# --sync waits for a move that never comes when the pointer is there already.)
click_in_drill_window() {
  # shellcheck disable=SC2034 # set by the eval
  local x=$((origin_x + $1)) y=$((origin_y + $2)) X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  ((X == x && Y == y)) || xdotool mousemove --sync "$x" "$y"
  xdotool click 1
}

run_nested() {
  # The program, and Weston, run as they do where D-Bus is missing.
  X_SESSION_BUS=none start_x
  # Weston's window will cover the X server's top-left 640 × 480; the pointer
  # must enter it from outside for Weston to know where it is.
  xdotool mousemove --sync 1000 700
  start_compositor --width=640 --height=480 --scale="$scale" --backend=x11-backend.so
  start_drill_natively
  check_drill_window

  locate_drill_window

  # The first menu, 説明, begins at the menu bar's left end.
  click_in_drill_window 10 $((menu_height / 2))
  wait_for '^popup 百人一首 placed ' "the 説明 menu opening"
  local anchor_y
  read -r _ anchor_y < <(summary | awk '$1 == "popup" && $3 == "anchor" { x = $4; y = $5 } END { print x, y }')
  ((anchor_y == menu_height)) || fail "the menu opens $anchor_y pixels down, but the menu bar is $menu_height high"
  echo "ok: the menu opens right under a menu bar $menu_height pixels high: the client area is $DESIGN_WIDTH × $DESIGN_HEIGHT"
  # Both keys go to the open menu: the first item, then its choice.
  xdotool key Down Return
  wait_for '^window 説明 buffer ' "the explanation window showing"
  echo "ok: the menu item 説明 opens the explanation window"

  [[ $(fact_of 説明 parent) == 百人一首 ]] || fail "the explanation window's parent is '$(fact_of 説明 parent)'"
  echo "ok: the explanation window has the drill window as its parent"

  # Its button has the focus; Space presses it (Enter presses no button).
  wait_for '^window 説明 keyboard' "the explanation window getting the keyboard"
  xdotool key space
  wait_for '^window 説明 closed' "the explanation window closing"
  echo "ok: its button closes it"

  # The second menu, 終了, holds the one item 終了; the pointer moved along the
  # menu bar opens it.
  click_in_drill_window 10 $((menu_height / 2))
  wait_for '^popup 百人一首 placed ' "the menu opening again" 2
  hover_to_next_menu 10 $((menu_height / 2)) 3
  wait_for '^popup 百人一首 placed ' "the 終了 menu opening" 3
  xdotool key Down Return
  # Ended is a zombie until wait reaps it, or already reaped.
  local status=0
  ended() {
    local state
    state=$(ps -o stat= -p "$drill_pid" || true)
    [[ -z $state || $state == Z* ]]
  }
  poll 120 ended || fail "the end menu did not end the program within 120 s"
  wait "$drill_pid" || status=$?
  drill_pid='' DRILL_PID=''
  ((status == 0)) || fail "the end menu ended the program with status $status"
  echo "ok: the end menu ends the program with status 0"
}

run_headless() {
  start_compositor --width=640 --height=480 --scale="$scale" --backend=headless-backend.so
  start_drill_natively
  check_drill_window
}

case $mode in
headless) run_headless ;;
nested) run_nested ;;
*) fail "unknown mode $mode" ;;
esac
check_quiet
