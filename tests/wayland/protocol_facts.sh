# shellcheck shell=bash disable=SC2154
# Shared by the scripts that read the program's Wayland protocol log
# (WAYLAND_DEBUG=client, in $log) on a Weston nested in an X server. Source it
# after the harness (fail, poll) and after setting here (this folder) and log.

# The facts of the log, one a line (protocol_summary.awk).
summary() { awk -f "$here/protocol_summary.awk" "$log"; }

# The last value of a fact about a window: fact_of 百人一首 geometry -> "WIDTH HEIGHT"
fact_of() {
  summary | awk -v window="$1" -v fact="$2" \
    '$1 == "window" && $2 == window && $3 == fact { $1 = $2 = $3 = ""; value = $0 } END { print substr(value, 4) }'
}

# Where the desktop shell put the drill window on Weston's 640 × 480 output,
# which Weston's own window shows at the X server's top-left: the pointer,
# moved to points near the output's centre (which the drill window covers
# wherever the shell puts it), is reported in surface coordinates. Sets
# origin_x and origin_y, the X screen's point of the surface's top-left.
locate_drill_window() {
  local x y seen step
  pointer_seen() { (($(summary | grep -c '^window 百人一首 pointer ' || true) > seen)); }
  for step in $(seq 0 29); do
    seen=$(summary | grep -c '^window 百人一首 pointer ' || true)
    xdotool mousemove --sync $((320 + step)) 240
    poll 2 pointer_seen && break
  done
  read -r x y < <(fact_of 百人一首 pointer)
  [[ -n $x ]] || fail "the pointer was never seen in the drill window"
  origin_x=$((320 + step - x)) origin_y=$((240 - y))
}

# With a menu open, the pointer moved along the menu bar opens the menu under
# it: moves it right from surface point LEFT,Y until the log has COUNT menu
# placements (moving on past the next title keeps that menu open).
hover_to_next_menu() { # LEFT Y COUNT
  local dx
  for dx in $(seq 6 4 110); do
    xdotool mousemove --sync $((origin_x + $1 + dx)) $((origin_y + $2))
    (($(summary | grep -c '^popup 百人一首 placed ' || true) >= $3)) && return 0
  done
  return 0
}
