# Shared by the scripts that run the drill on a virtual X server of their own.
# Source it, then: start_x; start_drill COMMAND…; wait_for_drill_window; and
# at the end press_end_button. Sets DISPLAY, DRILL_PID and DRILL_WINDOW;
# stop_x ends everything it started.

start_x() {
  local fd_file
  fd_file=$(mktemp)
  # -noreset: otherwise each new client waits for the server to reset.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$fd_file" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [[ -s $fd_file ]] && break
    sleep 0.1
  done
  DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  export DISPLAY
  unset WAYLAND_DISPLAY
  trap stop_x EXIT
}

stop_x() {
  if [[ -n ${DRILL_PID:-} ]]; then
    pkill -TERM -P "$DRILL_PID" 2>/dev/null || true
    kill "$DRILL_PID" 2>/dev/null || true
  fi
  [[ -n ${XVFB_PID:-} ]] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null
  return 0
}

# A private session bus for the program alone, gone when it exits. The
# command is the program, or a tool that runs it (valgrind …).
start_drill() {
  dbus-run-session -- "$@" &
  DRILL_PID=$!
}

# Waits up to SECONDS (20 unless given) for the drill window to show.
wait_for_drill_window() {
  DRILL_WINDOW=$(timeout "${1:-20}" xdotool search --sync --onlyvisible --name '^百人一首$' | head -n1)
  [[ -n $DRILL_WINDOW ]] || { echo "the drill window did not appear" >&2; return 1; }
  sleep 0.5 # let the first frame reach the screen
}

# The place of a control in a screen_probe REPORT: "left top width height" in
# window pixels; and its centre as "x,y".
place_of() {
  awk -v name="$2" '$1 == "place" && $2 == name { print $3, $4, $5, $6 }' <<<"$1"
}
centre_of() {
  local left top width height
  read -r left top width height < <(place_of "$1" "$2")
  echo "$((left + width / 2)),$((top + height / 2))"
}

# Clicks 終了 at END ("x,y" in the window, from centre_of) and waits up to
# SECONDS for the program to end; sets DRILL_STATUS to its exit status. Fails
# if the program does not end.
press_end_button() {
  local end=$1 seconds=$2
  eval "$(xdotool getwindowgeometry --shell "$DRILL_WINDOW")"
  xdotool mousemove --sync $((X + ${end%,*})) $((Y + ${end#*,})) click 1
  DRILL_STATUS=0
  timeout "$seconds" tail --pid="$DRILL_PID" -f /dev/null || { echo "the program did not end" >&2; return 1; }
  wait "$DRILL_PID" || DRILL_STATUS=$?
  DRILL_PID=
}
