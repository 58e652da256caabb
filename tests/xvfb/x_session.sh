# Shared by the scripts that run the drill on a virtual X server of their own.
# Source it, then: start_x; start_drill COMMAND…; wait_for_drill_window;
# read_drawn_window PROBE (start_drawn_drill PROGRAM PROBE does all four);
# and at the end press_end_button and check_nothing_left. Sets DISPLAY,
# DRILL_PID, DRILL_WINDOW and REPORT.
# Each function prints what went wrong and returns 1, so that a script under
# set -e stops there with its own message.
#
# Everything started here runs in a session of its own (setsid), so that
# ending the session ends what it spawned too; stop_x, run on exit, ends every
# such session. A process that leaves its session (a daemon) is still known by
# the private display in its environment; finding one fails the script.

STARTED_SESSIONS=()

start_x() {
  local fd_file display=
  fd_file=$(mktemp)
  trap on_exit_stop_x EXIT
  # -noreset: otherwise each new client waits for the server to reset.
  setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp "$@" 3>"$fd_file" 2>/dev/null &
  XVFB_PID=$!
  STARTED_SESSIONS+=("$XVFB_PID")
  for _ in $(seq 300); do
    display=$(head -n1 "$fd_file")
    [[ -n $display ]] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$fd_file"
  if [[ ! $display =~ ^[0-9]+$ ]]; then
    echo "Xvfb did not report its display within 30 seconds" >&2
    return 1
  fi
  export DISPLAY=":$display"
  unset WAYLAND_DISPLAY
  # No session bus for the helpers (screen_probe, xdotool): libdbus would
  # otherwise start one for the display that outlives the test.
  export DBUS_SESSION_BUS_ADDRESS=disabled:
}

# When PID started, in clock ticks since boot.
start_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  read -ra stat <<<"${stat##*) }"
  echo "${stat[19]}"
}

# The processes left in the sessions started here ("PID session COMMAND"
# lines), and with --escaped those outside them that started after the X
# server and carry its display in their environment. Neither this shell's
# own session nor the X server counts.
leftover_processes() {
  local own pid sess since started file candidates=()
  own=$(ps -o sess= -p $$ | tr -d ' ')
  if [[ $1 == --started ]]; then
    mapfile -t candidates < <(ps -e -o pid=,sess= |
      awk -v sessions=" ${STARTED_SESSIONS[*]} " 'index(sessions, " " $2 " ") { print $1 }')
  elif [[ -n ${DISPLAY:-} && -n ${XVFB_PID:-} ]] && since=$(start_ticks "$XVFB_PID"); then
    for file in $(grep -lzxF "DISPLAY=$DISPLAY" /proc/[0-9]*/environ 2>/dev/null); do
      pid=${file#/proc/}
      pid=${pid%/environ}
      sess=$(ps -o sess= -p "$pid" | tr -d ' ') || continue
      [[ " ${STARTED_SESSIONS[*]} " == *" $sess "* ]] && continue
      started=$(start_ticks "$pid") && ((started >= since)) && candidates+=("$pid")
    done
  fi
  for pid in "${candidates[@]}"; do
    sess=$(ps -o sess= -p "$pid" | tr -d ' ') || continue
    [[ $pid == "${XVFB_PID:-}" || $sess == "$own" ]] && continue
    echo "$pid $(ps -o args= -p "$pid")"
  done
}

# Ends the given processes: TERM, then KILL whatever is still there after
# five seconds.
end_processes() {
  (($#)) || return 0
  kill -TERM "$@" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$@" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$@" 2>/dev/null || true
}

# Ends everything started here, the X server last. Fails if a daemon had
# escaped its session.
stop_x() {
  local started escaped
  mapfile -t escaped < <(leftover_processes --escaped)
  mapfile -t started < <(leftover_processes --started)
  end_processes "${escaped[@]%% *}" "${started[@]%% *}"
  [[ -n ${XVFB_PID:-} ]] && end_processes "$XVFB_PID"
  wait 2>/dev/null
  XVFB_PID=
  if ((${#escaped[@]})); then
    printf 'escaped its session and was still running: %s\n' "${escaped[@]}" >&2
    return 1
  fi
}

on_exit_stop_x() {
  local status=$?
  stop_x || status=1
  exit "$status"
}

# Fails unless, after the program has ended on its own, nothing it started is
# left: its private bus ends with it, and no daemon escaped. Waits up to ten
# seconds for stragglers that are already on their way out.
check_nothing_left() {
  local leftovers=()
  for _ in $(seq 100); do
    mapfile -t leftovers < <(leftover_processes --started; leftover_processes --escaped)
    ((${#leftovers[@]} == 0)) && break
    sleep 0.1
  done
  if ((${#leftovers[@]})); then
    printf 'left running after the program ended: %s\n' "${leftovers[@]}" >&2
    return 1
  fi
  echo "ok: nothing the program started is left running"
}

# A private session bus for the program alone, gone when it exits. The
# command is the program, or a tool that runs it (valgrind …).
start_drill() {
  setsid dbus-run-session -- "$@" &
  DRILL_PID=$!
  STARTED_SESSIONS+=("$DRILL_PID")
}

# The process of the program itself under dbus-run-session (valgrind's, when
# valgrind runs it): the bus runner's child that is not the bus.
drill_program_pid() {
  local pid
  for pid in $(ps -o pid= --ppid "$DRILL_PID"); do
    [[ $(ps -o comm= -p "$pid") == dbus-daemon ]] || { echo "$pid"; return 0; }
  done
  echo "the program is not running" >&2
  return 1
}

# Waits up to SECONDS (60 unless given) for the drill window to show.
wait_for_drill_window() {
  local found
  found=$(timeout "${1:-60}" xdotool search --sync --onlyvisible --name '^百人一首$' 2>/dev/null) || found=
  DRILL_WINDOW=${found%%$'\n'*}
  if [[ -z $DRILL_WINDOW ]]; then
    kill -0 "$DRILL_PID" 2>/dev/null || echo "the program ended before its window appeared" >&2
    echo "the drill window did not appear within ${1:-60} seconds" >&2
    return 1
  fi
}

# Runs PROBE on the drill window until it reports the window drawn (up to
# SECONDS, 60 unless given), and keeps its report in REPORT.
read_drawn_window() {
  local probe=$1 seconds=${2:-60} started=$SECONDS
  until REPORT=$("$probe" "$DRILL_WINDOW" 2>&1); do
    if ((SECONDS - started >= seconds)); then
      echo "the drill window is not drawn after $seconds seconds:" >&2
      grep -v '^place ' <<<"$REPORT" >&2
      return 1
    fi
    sleep 0.5
  done
}

# The usual start of a test: its own X server, the program on it, and the
# window drawn; the probe's report of it in REPORT.
start_drawn_drill() {
  local program=$1 probe=$2
  start_x
  start_drill "$program"
  wait_for_drill_window
  read_drawn_window "$probe"
}

# The place of a control in a screen_probe REPORT: "left top width height" in
# window pixels; and its centre as "x,y". Both fail if the report names no
# such control.
place_of() {
  local place
  place=$(awk -v name="$2" '$1 == "place" && $2 == name { print $3, $4, $5, $6 }' <<<"$1")
  [[ $place =~ ^[0-9]+\ [0-9]+\ [0-9]+\ [0-9]+$ ]] || { echo "the probe's report has no place for $2" >&2; return 1; }
  echo "$place"
}
centre_of() {
  local place left top width height
  place=$(place_of "$1" "$2") || return 1
  read -r left top width height <<<"$place"
  echo "$((left + width / 2)),$((top + height / 2))"
}

# Clicks 終了 at END ("x,y" in the window, from centre_of) and waits up to
# SECONDS for the program to end; sets DRILL_STATUS to its exit status. Fails
# if the program does not end.
press_end_button() {
  local end=$1 seconds=$2
  [[ $end =~ ^[0-9]+,[0-9]+$ ]] || { echo "no place to click for 終了: '$end'" >&2; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$DRILL_WINDOW")"
  xdotool mousemove --sync $((X + ${end%,*})) $((Y + ${end#*,})) click 1
  wait_for_drill_end "$seconds"
}

# Waits up to SECONDS for the program to end and sets DRILL_STATUS.
wait_for_drill_end() {
  DRILL_STATUS=0
  timeout "$1" tail --pid="$DRILL_PID" -f /dev/null || { echo "the program did not end within $1 seconds" >&2; return 1; }
  wait "$DRILL_PID" || DRILL_STATUS=$?
  DRILL_PID=
}
