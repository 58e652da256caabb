#!/usr/bin/env bash
# Each check is a condition, evaluated by check:
# shellcheck disable=SC2016
# The explanation window stays in front of the drill window under a real
# window manager (openbox, which honours transient windows): it tells the
# window system that it belongs to the drill window and is modal, it keeps its
# standard frame, and a click on the drill window (its client area or its
# title bar) leaves it on top and open.
#
#   explanation_in_front_test.sh PROGRAM SCREEN_PROBE
set -euo pipefail
program=$1
probe=$2
source "$(dirname "$0")/../harness/harness.sh"

failed=0
check() {
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1" >&2; failed=1; fi
}

start_x
# openbox with its packaged settings only: no user configuration, no session.
wm_home=$XDG_RUNTIME_DIR/openbox # removed with the runtime folder
mkdir "$wm_home"
# The exit trap ends it with the rest.
start_in_session env XDG_CONFIG_HOME="$wm_home" XDG_CACHE_HOME="$wm_home" XDG_DATA_HOME="$wm_home" \
  openbox --sm-disable >"$wm_home/log" 2>&1
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
poll 30 wm_running || { cat "$wm_home/log" >&2; fail "openbox did not start"; }

start_drill "$program"
wait_for_drill_window
read_drawn_window "$probe"

# Openbox handles its events in order: once it has answered a later request
# (here: a new number of desktops), it has handled the clicks sent before.
desktops=4
settle_window_manager() {
  desktops=$((desktops == 4 ? 5 : 4))
  xdotool set_num_desktops "$desktops"
  answered() { [[ $(xdotool get_num_desktops) == "$desktops" ]]; }
  poll 10 answered || fail "openbox does not answer"
}

# Clients from bottom to top, as the window manager stacks them.
stacking() { xprop -root -notype _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
hex() { printf '0x%x' "$1"; }
on_top_of_drill() {
  local order i drill_at=-1 dialog_at=-1
  read -ra order < <(stacking)
  for i in "${!order[@]}"; do
    [[ ${order[i]} == "$(hex "$DRILL_WINDOW")" ]] && drill_at=$i
    [[ ${order[i]} == "$(hex "$dialog")" ]] && dialog_at=$i
  done
  ((drill_at >= 0 && dialog_at > drill_at))
}

choose_menu_item 説明
read_drill --timeout 30 dialog || fail "the explanation window did not appear"
dialog=$(x_window_of_drill DIALOG 30)
settle_window_manager

# shellcheck disable=SC2034 # read by the checks
properties=$(xprop -id "$dialog")
check "the explanation window is transient for the drill window" \
  '[[ $properties == *"WM_TRANSIENT_FOR(WINDOW): window id # $(hex "$DRILL_WINDOW")"* ]]'
check "the explanation window is marked modal" '[[ $properties == *_NET_WM_STATE_MODAL* ]]'
for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE MOVE CLOSE; do
  check "openbox lets the user $action the explanation window" \
    '[[ $properties == *_NET_WM_ALLOWED_ACTIONS*_NET_WM_ACTION_$action* ]]'
done
check "the explanation window opens on top of the drill window" on_top_of_drill

# Move it aside, so that part of the drill window shows beside it.
eval "$(xdotool getwindowgeometry --shell "$DRILL_WINDOW")"
drill_x=$X drill_y=$Y
xdotool windowmove "$dialog" $((drill_x + 240)) $((drill_y + 120))
moved_aside() {
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  ((X >= drill_x + 200))
}
poll 10 moved_aside || true

read_drill --timeout 30 frame dialog
click_on 選択肢１ frame text
settle_window_manager
check "a click on a choice box leaves the explanation window on top" on_top_of_drill

read -r _ _ frame_top _ < <(xprop -id "$DRILL_WINDOW" -notype _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
xdotool mousemove $((drill_x + 40)) $((drill_y - ${frame_top:-20} / 2)) mousedown 1 mouseup 1
settle_window_manager
check "a click on the drill window's title bar leaves the explanation window on top" on_top_of_drill
check "the explanation window is still open" 'read_drill --timeout 10 dialog "frame:判定="'

read_drill --timeout 10 dialog && click_on 分かりました dialog
check "分かりました closes the explanation window" 'read_drill --timeout 30 "!dialog"'

press_end_button 10
check "終了 then ends the program with status 0" '((DRILL_STATUS == 0))'
exit "$failed"
