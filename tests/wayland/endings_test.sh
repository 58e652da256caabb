#!/usr/bin/env bash
# Ends the real program one way and checks that the process ends with status 0
# and without a crash, leaving nothing it started behind: natively on Wayland
# (a Weston of its own, shown on a virtual X server; or a KWin so, which asks
# windows to close as Plasma does) or on X (the virtual X server alone).
#
#   endings_test.sh PROGRAM CLOSE_REQUEST SCREEN_PROBE wayland|kwin|x11 ENDING [SECONDS]
#
# ENDING is one of
#   button      the button 終了
#   menu        the menu item 終了
#   frame       the window's close: on Wayland the close button of the frame
#               Qt draws, on KWin KWin's own close button (Breeze's ×), on X
#               the window manager's request (WM_DELETE_WINDOW)
#   explained   the explanation window opened from its menu and closed by its
#               button, then the menu item 終了
#   explaining  the explanation window left open while the drill window is
#               asked to close: on X by the window manager's request, on KWin
#               by a click on KWin's close button of the drill window (Weston
#               never asks a window to close)
# CLOSE_REQUEST is the helper that sends WM_DELETE_WINDOW, or on KWin the one
# that clicks and types through KWin's fake-input protocol; SCREEN_PROBE tells
# where the window's controls are by its design (--design). The program must
# end within SECONDS (30 unless given) of the last action; it prints
# "ended in N ms". A crash fails with the backtrace of every thread, from
# the core file it leaves, read with gdb.
set -euo pipefail
program=$(realpath "$1")
close_request=$(realpath "$2")
probe=$(realpath "$3")
platform=$4
ending=$5
seconds=${6:-30}
here=$(cd "$(dirname "$0")" && pwd)

# start_x, start_weston, start_drill, fail, wait_until; and the exit trap
# that ends all they started.
source "$here/../harness/harness.sh"
FAIL_CONTEXT="$platform, $ending"
drill_pid=
# The client area's size, and where the button 終了 is in it.
read_design "$probe"
read -r end_x end_y < <(design_centre Command2)

# --- servers ---

# The pointer must enter Weston's window from outside for Weston to see it.
start_nested_weston() {
  xdotool mousemove --sync 1000 700
  start_weston --width=640 --height=480 --backend=x11-backend.so
  socket=$WESTON_SOCKET
}

# The program keeps its core, if it leaves one, in the runtime folder.
start_program() {
  : >"$log"
  # shellcheck disable=SC2016 # expanded by sh
  local in_runtime=(sh -c 'cd "$1" && ulimit -c unlimited && shift && exec "$@"' sh "$runtime")
  if [[ $platform != x11 ]]; then
    # Without a session bus on KWin too, as on Weston.
    start_drill "${in_runtime[@]}" env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
      DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" 2>"$log" >/dev/null
  else
    start_drill "${in_runtime[@]}" env XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb "$program" 2>"$log" >/dev/null
  fi
  drill_pid=$DRILL_PID
}

alive() { kill -0 "$drill_pid" 2>/dev/null && [[ $(ps -o stat= -p "$drill_pid") != Z* ]]; }

# Waits up to 30 s for COMMAND to succeed; fails naming WHAT, at once if the
# program ends first.
wait_for_state() {
  local what=$1
  shift
  running_and() {
    alive || report_end "the program ended before $what"
    "$@"
  }
  wait_until 30 "$what" running_and "$@"
}

# --- Wayland: what the program told the compositor ---

# summary, fact_of, locate_drill_window, hover_to_next_menu.
source "$here/protocol_facts.sh"
seen() { (($(summary | grep -Ec -- "$1") >= ${2:-1})); }

# Qt draws the frame itself on Weston: 30 pixels of title bar above the
# window, 3 at its sides and bottom, the close button 18 wide, 8 from the right.
frame_top=30 frame_side=3

wayland_find_window() {
  wait_for_state "the drill window's first frame" seen '^window 百人一首 buffer '
  read -r surface_width surface_height < <(fact_of 百人一首 geometry)
  menu_height=$((surface_height - frame_top - frame_side - DESIGN_HEIGHT))
  ((menu_height >= 12 && menu_height <= 60)) || fail "a window of $surface_width × $surface_height has no room for its menu"
  locate_drill_window
}

# A click at X Y in surface coordinates. The pointer always moves there, so
# that Weston finds the surface under it anew (a window that closed may have
# been there). xdotool's --sync waits for a move that never comes when the
# pointer is there already.
wayland_click() {
  local x=$((origin_x + $1)) y=$((origin_y + $2)) X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  ((X == x + 1 && Y == y)) || xdotool mousemove --sync $((x + 1)) "$y"
  xdotool mousemove --sync "$x" "$y" click 1
}

# Opens the first menu (説明), or the second (終了), and picks its first item.
# The first begins at the menu bar's left end. With a menu open, the pointer
# moved along the menu bar opens the menu under it: it moves right until the
# second menu is open (moving on past it keeps that one open).
wayland_open_menu() { # first|second
  local popups
  popups=$(summary | grep -c '^popup 百人一首 placed ' || true)
  wayland_click $((frame_side + 10)) $((frame_top + menu_height / 2))
  wait_for_state "the menu opening" seen '^popup 百人一首 placed ' $((popups + 1))
  if [[ $1 == second ]]; then
    hover_to_next_menu $((frame_side + 10)) $((frame_top + menu_height / 2)) $((popups + 2))
    wait_for_state "the second menu opening" seen '^popup 百人一首 placed ' $((popups + 2))
  fi
  xdotool key Down
}

wayland_end_by() {
  case $1 in
  button) wayland_click $((frame_side + end_x)) $((frame_top + menu_height + end_y)) ;;
  menu) wayland_open_menu second && xdotool key Return ;;
  frame) wayland_click $((surface_width - frame_side - 8 - 9)) $((frame_top / 2)) ;;
  explained)
    wayland_open_menu first
    xdotool key Return
    wait_for_state "the explanation window getting the keyboard" seen '^window 説明 keyboard'
    xdotool key space
    wait_for_state "the explanation window closing" seen '^window 説明 closed'
    wayland_end_by menu
    ;;
  *) fail "no such ending on Wayland: $1" ;;
  esac
}

# --- KWin: where KWin shows the windows, and its own input ---

# The program's windows as KWin has them, one a line: "x y width height" of
# the frame KWin draws, then the same of the window inside it.
kwin_windows() {
  kwin_script "
const windows = typeof workspace.windowList === 'function' ? workspace.windowList() : workspace.clientList();
for (const window of windows) {
  if (window.pid !== $drill_pid) continue;
  const frame = window.frameGeometry, inside = window.clientGeometry || window.bufferGeometry;
  say([frame.x, frame.y, frame.width, frame.height, inside.x, inside.y, inside.width, inside.height].join(' '));
}"
}

kwin_input() { WAYLAND_DISPLAY=$socket "$close_request" "$@"; }

# Breeze puts the close button last on the right of the title bar, as wide as
# the bar is high (measured with KWin 5.27 and 6.3): its centre is half the
# bar's height in from the frame's right edge and down from its top.
kwin_find_window() {
  local windows
  wait_for_state "the drill window's first frame" seen '^window 百人一首 buffer '
  one_window() { windows=$(kwin_windows) && [[ -n $windows ]]; }
  wait_for_state "KWin showing the drill window" one_window
  (($(wc -l <<<"$windows") == 1)) || fail "KWin shows more than the drill window: $windows"
  read -r frame_x frame_y frame_width _ inside_x inside_y _ inside_height <<<"$windows"
  title_height=$((inside_y - frame_y))
  ((title_height >= 16)) || fail "KWin draws no title bar over the drill window (is kwin-style-breeze installed?): $windows"
  menu_height=$((inside_height - DESIGN_HEIGHT))
  ((menu_height >= 12 && menu_height <= 60)) || fail "a window of height $inside_height has no room for its menu"
  close_x=$((frame_x + frame_width - title_height / 2)) close_y=$((frame_y + title_height / 2))
}

# Fails unless KWin's close button of the drill window is clear of every
# other window of the program (the explanation window sits over it).
kwin_close_button_clear() {
  local x y width height
  while read -r x y width height _; do
    ((x == frame_x && y == frame_y)) && continue
    if ((close_x >= x && close_x < x + width && close_y >= y && close_y < y + height)); then
      fail "another window of the program ($x $y $width $height) covers the drill window's close button at $close_x $close_y"
    fi
  done < <(kwin_windows)
}

# The first menu (説明), its first item. KEY_DOWN and KEY_ENTER by their
# Linux input codes.
kwin_open_explanation() {
  local popups
  popups=$(summary | grep -c '^popup 百人一首 placed ' || true)
  kwin_input move $((inside_x + 10)) $((inside_y + menu_height / 2)) click
  wait_for_state "the menu opening" seen '^popup 百人一首 placed ' $((popups + 1))
  kwin_input key 108 key 28
  wait_for_state "the explanation window getting the keyboard" seen '^window 説明 keyboard'
}

kwin_end_by() {
  case $1 in
  frame) ;;
  explaining) kwin_open_explanation ;;
  *) fail "no such ending on KWin: $1" ;;
  esac
  kwin_close_button_clear
  kwin_input move "$close_x" "$close_y" click
}

# --- X: the program's windows by its process ---

visible_windows() { xdotool search --onlyvisible --pid "$drill_pid" 2>/dev/null || true; }
shows_a_window() { [[ -n $(visible_windows) ]]; }
shows_only_the_drill_window() { ! other_window "$drill_window" >/dev/null; }

x11_find_window() {
  wait_for_state "the drill window showing" shows_a_window
  drill_window=$(visible_windows | head -n1)
  # shellcheck disable=SC2034 # set by the eval
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$drill_window")"
  menu_height=$((HEIGHT - DESIGN_HEIGHT))
  ((menu_height >= 12 && menu_height <= 60)) || fail "a window of $WIDTH × $HEIGHT has no room for its menu"
}

# xdotool's --sync waits for a move that never comes when the pointer is
# there already: it first moves one pixel to the right.
x11_click() {
  xdotool mousemove --sync --window "$drill_window" $(($1 + 1)) "$2"
  xdotool mousemove --sync --window "$drill_window" "$1" "$2" click 1
}

# The one visible window of the program other than those listed.
other_window() {
  local known=" $* " window
  for window in $(visible_windows); do
    [[ $known == *" $window "* ]] || { echo "$window"; return 0; }
  done
  return 1
}

x11_open_menu() { # first|second; sets popup
  x11_click 10 $((menu_height / 2))
  wait_for_state "the menu opening" other_window "$drill_window" >/dev/null
  popup=$(other_window "$drill_window")
  if [[ $1 == second ]]; then
    local first=$popup
    xdotool key Right
    wait_for_state "the second menu opening" other_window "$drill_window" "$first" >/dev/null
    popup=$(other_window "$drill_window" "$first")
  fi
}

x11_open_explanation() {
  x11_open_menu first
  xdotool key Down Return
  wait_for_state "the explanation window showing" other_window "$drill_window" "$popup" >/dev/null
  explanation=$(other_window "$drill_window" "$popup")
}

x11_end_by() {
  case $1 in
  button) x11_click "$end_x" $((menu_height + end_y)) ;;
  menu) x11_open_menu second && xdotool key Return ;;
  frame) "$close_request" "$drill_window" ;;
  explained)
    x11_open_explanation
    xdotool windowfocus --sync "$explanation" key space
    wait_for_state "the explanation window closing" shows_only_the_drill_window
    x11_end_by menu
    ;;
  explaining)
    x11_open_explanation
    "$close_request" "$drill_window"
    ;;
  *) fail "no such ending on X: $1" ;;
  esac
}

# --- the end ---

# Fails with a crash's backtrace, or with the status the program ended with.
report_end() {
  local status=0 core
  wait "$drill_pid" || status=$?
  drill_pid='' DRILL_PID=''
  core=$(find "$runtime" -maxdepth 1 -name 'core*' -type f | head -n1)
  if [[ -n $core ]] || ((status > 128)); then
    echo "CRASHED ($platform, $ending): signal $((status - 128))" >&2
    if [[ -n $core ]]; then
      gdb -batch -q -ex 'thread apply all bt' "$program" "$core" 2>&1 | grep -v '^\[New LWP' >&2
    else
      echo "(no core file was written)" >&2
    fi
    [[ $platform != x11 ]] && tail -n 40 "$log" >&2
    exit 1
  fi
  if ((status != 0)); then
    echo "--- what the program wrote on stderr:" >&2
    grep -v '^\[ *[0-9]*\.[0-9]*\] ' "$log" | tail -n 40 >&2
    fail "${1:-the program} ended with status $status"
  fi
  [[ -z ${1:-} ]] || fail "$1"
}

# The program, and Weston, run as they do where D-Bus is missing.
X_SESSION_BUS=none start_x
runtime=$HARNESS_RUNTIME
log=$runtime/protocol.log
if [[ $platform == wayland ]]; then
  start_nested_weston
  start_program
  wayland_find_window
  wayland_end_by "$ending"
elif [[ $platform == kwin ]]; then
  start_kwin
  socket=$KWIN_SOCKET
  start_program
  kwin_find_window
  kwin_end_by "$ending"
else
  start_program
  x11_find_window
  x11_end_by "$ending"
fi

last_action=$(date +%s%N)
ended() { ! alive; }
# poll counts whole seconds: one more, and the time measured.
if ! poll $((seconds + 1)) ended; then
  echo "HUNG ($platform, $ending): still running $seconds s after the last action" >&2
  gdb -batch -q -p "$drill_pid" -ex 'thread apply all bt' 2>&1 | grep -v '^\[New LWP' >&2 || true
  exit 1
fi
ended=$(date +%s%N)
report_end
took=$(((ended - last_action) / 1000000))
((took <= seconds * 1000)) || fail "the program ended $took ms after the last action, later than $seconds s"
echo "ok ($platform, $ending): ended with status 0 in $took ms"
check_nothing_left
if [[ $platform != x11 ]] && ! qt_at_least 6.4.3; then
  # A window closed while its frame callback was on its way may have it
  # freed twice before Qt 6.4.3 (platform/close_between_frames.h); later
  # Qt frees it once, and the windows close at once.
  early=$(summary | grep ' closed with its frame on its way$' || true)
  [[ -z $early ]] || fail "$early"
  echo "ok ($platform, $ending): every window closed between two of its frames"
fi
