# shellcheck shell=bash
# Shared by the scripts that run the drill on a virtual X server of their own.
# Source it, then: start_x (a private runtime folder, the X server, a private
# session bus with the accessibility bus on it; with X_SESSION_BUS=none, no
# session bus at all); start_drill COMMAND…;
# wait_for_drill_window (sets DUMP, what a screen reader reads, and
# DRILL_WINDOW, the X window); read_drawn_window PROBE for the pixels
# (start_drawn_drill PROGRAM PROBE does all four); and at the end
# press_end_button and check_nothing_left.
# Each function prints what went wrong and returns 1, so that a script under
# set -e stops there with its own message.
#
# Windows are found by what does not depend on the locale: over AT-SPI by the
# program's process id, and on the X server by WM_CLASS, _NET_WM_PID and
# _NET_WM_WINDOW_TYPE (the title in WM_NAME is encoded by the locale).
#
# Everything started here runs in a session of its own (setsid), so that
# ending the session ends what it spawned too; the exit trap ends every such
# session and removes the runtime folder. A process that leaves its session
# (a daemon) is still known by the private display in its environment;
# finding one fails the script.

STARTED_SESSIONS=()
DRILL_SESSIONS=()
X_SESSION_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ATSPI_PROBE=$X_SESSION_DIR/atspi_probe.py

# Scripts may define their own, saying more.
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Reads one line from FIFO, written by a process just started, within SECONDS.
read_first_line() {
  local fifo=$1 seconds=$2 line=
  read -r -t "$seconds" line <"$fifo" || true
  echo "$line"
}

start_x() {
  local display bus
  XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/drill-test-XXXXXX")
  export XDG_RUNTIME_DIR
  trap on_exit_stop_x EXIT
  mkfifo "$XDG_RUNTIME_DIR/display" "$XDG_RUNTIME_DIR/bus-address"
  # -noreset: otherwise each new client waits for the server to reset.
  setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp "$@" \
    3>"$XDG_RUNTIME_DIR/display" 2>"$XDG_RUNTIME_DIR/xvfb.log" &
  XVFB_PID=$!
  STARTED_SESSIONS+=("$XVFB_PID")
  display=$(read_first_line "$XDG_RUNTIME_DIR/display" 60)
  if [[ ! $display =~ ^[0-9]+$ ]]; then
    echo "Xvfb did not report its display within 60 seconds:" >&2
    cat "$XDG_RUNTIME_DIR/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$display"
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  if [[ ${X_SESSION_BUS:-private} == none ]]; then
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    return 0
  fi
  # A session bus of the test's own, which starts the accessibility bus when
  # first asked; the program is then read as a screen reader reads it.
  setsid dbus-daemon --session --nofork --nopidfile --address="unix:path=$XDG_RUNTIME_DIR/bus" \
    --print-address=3 3>"$XDG_RUNTIME_DIR/bus-address" 2>"$XDG_RUNTIME_DIR/bus.log" &
  BUS_PID=$!
  STARTED_SESSIONS+=("$BUS_PID")
  bus=$(read_first_line "$XDG_RUNTIME_DIR/bus-address" 60)
  if [[ -z $bus ]]; then
    echo "the session bus did not start within 60 seconds:" >&2
    cat "$XDG_RUNTIME_DIR/bus.log" >&2
    return 1
  fi
  export DBUS_SESSION_BUS_ADDRESS=$bus
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  # The program looks for the accessibility bus once, as it starts: have it
  # running before then.
  if ! timeout 60 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null; then
    echo "the accessibility bus did not start:" >&2
    cat "$XDG_RUNTIME_DIR/bus.log" >&2
    return 1
  fi
}

# When PID started, in clock ticks since boot.
start_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  read -ra stat <<<"${stat##*) }"
  echo "${stat[19]}"
}

# "PID COMMAND" lines of the processes left in the given sessions.
processes_in_sessions() {
  local pid own
  own=$(ps -o sess= -p $$ | tr -d ' ')
  for pid in $(ps -e -o pid=,sess= | awk -v sessions=" $* " 'index(sessions, " " $2 " ") { print $1 }'); do
    [[ $pid == "${XVFB_PID:-}" || $pid == "$own" ]] && continue
    echo "$pid $(ps -o args= -p "$pid")"
  done
}

# Processes outside the sessions started here that started after the X server
# and carry its display in their environment.
escaped_processes() {
  local file pid sess since started
  [[ -n ${DISPLAY:-} && -n ${XVFB_PID:-} ]] && since=$(start_ticks "$XVFB_PID") || return 0
  for file in $(grep -lzxF "DISPLAY=$DISPLAY" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    sess=$(ps -o sess= -p "$pid" | tr -d ' ') || continue
    [[ " ${STARTED_SESSIONS[*]} $(ps -o sess= -p $$ | tr -d ' ') " == *" $sess "* ]] && continue
    started=$(start_ticks "$pid") && ((started >= since)) && echo "$pid $(ps -o args= -p "$pid")"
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

# Ends everything started here, the X server last, and removes the runtime
# folder. Fails if a daemon had escaped its session.
stop_x() {
  local started escaped
  mapfile -t escaped < <(escaped_processes)
  mapfile -t started < <(processes_in_sessions "${STARTED_SESSIONS[@]}")
  end_processes "${escaped[@]%% *}" "${started[@]%% *}"
  [[ -n ${XVFB_PID:-} ]] && end_processes "$XVFB_PID"
  wait 2>/dev/null
  XVFB_PID=
  [[ -n ${XDG_RUNTIME_DIR:-} && $XDG_RUNTIME_DIR == */drill-test-* ]] && rm -rf "$XDG_RUNTIME_DIR"
  if ((${#escaped[@]})); then
    printf 'escaped its session and was still running: %s\n' "${escaped[@]}" >&2
    return 1
  fi
}

on_exit_stop_x() {
  local status=$?
  ((status == 0)) || [[ -z ${DRILL_TEST_SEED_USED:-} ]] || echo "the run's seed was $DRILL_TEST_SEED_USED" >&2
  stop_x || status=1
  exit "$status"
}

# Fails unless, after the program has ended on its own, nothing it started is
# left and no daemon escaped. Waits up to ten seconds for stragglers that are
# already on their way out.
check_nothing_left() {
  local leftovers=()
  for _ in $(seq 100); do
    mapfile -t leftovers < <(processes_in_sessions "${DRILL_SESSIONS[@]}"; escaped_processes)
    ((${#leftovers[@]} == 0)) && break
    sleep 0.1
  done
  if ((${#leftovers[@]})); then
    printf 'left running after the program ended: %s\n' "${leftovers[@]}" >&2
    return 1
  fi
  echo "ok: nothing the program started is left running"
}

# Starts the program, or a tool that runs it in the same process (env,
# valgrind …); DRILL_PID is its process id.
start_drill() {
  setsid "$@" &
  DRILL_PID=$!
  STARTED_SESSIONS+=("$DRILL_PID")
  DRILL_SESSIONS+=("$DRILL_PID")
}

# What a screen reader reads of the program now, into DUMP (see
# atspi_probe.py); with conditions, once they hold (up to SECONDS, 60 unless
# given as --timeout SECONDS first).
read_drill() {
  DUMP=$("$ATSPI_PROBE" "$DRILL_PID" wait "$@") || {
    kill -0 "$DRILL_PID" 2>/dev/null || echo "the program has ended" >&2
    return 1
  }
}

# The program's shown X window of TYPE (NORMAL, DIALOG), found by its class
# and process id; waits up to SECONDS (60 unless given) for it.
x_window_of_drill() {
  local type=$1 seconds=${2:-60} begun=$SECONDS window
  while :; do
    for window in $(xdotool search --all --onlyvisible --pid "$DRILL_PID" --classname '^hyakunin-drill$' 2>/dev/null); do
      # The first type named is the one meant; the others are fallbacks.
      if [[ $(xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null) =~ =\ _NET_WM_WINDOW_TYPE_$type(,|$) ]]; then
        echo "$window"
        return 0
      fi
    done
    if ((SECONDS - begun >= seconds)); then
      echo "no shown $type window of the program on the X server within $seconds seconds" >&2
      return 1
    fi
    sleep 0.1
  done
}

# Waits up to SECONDS (60 unless given) for the drill window to show, over
# AT-SPI and on the X server; sets DUMP and DRILL_WINDOW.
wait_for_drill_window() {
  local seconds=${1:-60}
  if ! read_drill --timeout "$seconds" frame "frame:終了+showing"; then
    echo "the drill window did not appear within $seconds seconds" >&2
    return 1
  fi
  DRILL_WINDOW=$(x_window_of_drill NORMAL "$seconds")
}

# Runs PROBE on the drill window until it reports the window drawn (up to
# SECONDS, 60 unless given), and keeps its report in REPORT.
read_drawn_window() {
  local probe=$1 seconds=${2:-60} begun=$SECONDS
  until REPORT=$("$probe" "$DRILL_WINDOW" 2>&1); do
    if ((SECONDS - begun >= seconds)); then
      echo "the drill window is not drawn after $seconds seconds:" >&2
      echo "$REPORT" >&2
      return 1
    fi
    sleep 0.2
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

# A control in DUMP, by its KEY (accessible name, or description where it has
# one) in WINDOW (frame unless given) and optionally of ROLE: its dump line's
# fields. The last match, so that a menu's item comes after its title.
control_of() {
  local key=$1 window=${2:-frame} role=${3:-} line
  line=$(awk -F '\t' -v key="$key" -v window="$window" -v role="$role" \
    '$1 == window && $2 == key && (role == "" || $3 == role) { found = $0 } END { print found }' <<<"$DUMP")
  [[ -n $line ]] || { echo "no control '$key' in the $window window" >&2; return 1; }
  echo "$line"
}
# Fields of a control's dump line (tab-separated, some empty: no read -a).
fields_of() {
  local fields=$1 line
  shift
  line=$(control_of "$@") || return 1
  awk -F '\t' -v fields="$fields" '{ n = split(fields, f, " "); out = $f[1]; for (i = 2; i <= n; i++) out = out " " $f[i]; print out }' <<<"$line"
}
# "left top width height" of a control, in screen pixels.
place_of() { fields_of "4 5 6 7" "$@"; }
# Its centre as "x y" on the screen.
centre_of() {
  local left top width height
  read -r left top width height < <(place_of "$@") || return 1
  [[ -n $height ]] || return 1
  echo "$((left + width / 2)) $((top + height / 2))"
}
# What it shows: a text box's text, a label's caption.
value_of() { fields_of 9 "$@"; }
# A count, whose accessible name is its heading and number ("正解 3"): the number.
count_of() {
  local value
  value=$(value_of "$@") || return 1
  echo "${value##* }"
}
# Where its text is drawn, "left top width height" (text boxes only).
text_place_of() { fields_of 10 "$@"; }

# Press and release at "x y" on the screen (xdotool's own click command waits
# 100 ms for nothing).
click_at() { xdotool mousemove "$1" "$2" mousedown "${3:-1}" mouseup "${3:-1}"; }
click_on() {
  local centre
  centre=$(centre_of "$@") || return 1
  # shellcheck disable=SC2086
  click_at $centre
}

# Opens MENU of the drill window and clicks its item of the same caption (both
# menus hold one item named as the menu); waits for the menu to be open first.
choose_menu_item() {
  local menu=$1
  read_drill --timeout 30 frame && click_on "$menu" frame "menu item" || return 1
  read_drill --timeout 30 "frame:@popup menu+showing" || { echo "the menu $menu did not open" >&2; return 1; }
  click_on "$menu" frame "menu item"
}

# Clicks 終了 and waits up to SECONDS for the program to end; sets
# DRILL_STATUS to its exit status. Fails if the program does not end.
press_end_button() {
  local seconds=$1
  read_drill --timeout "$seconds" "frame:終了+showing" && click_on 終了 frame "push button" || return 1
  wait_for_drill_end "$seconds"
}

# Waits up to SECONDS for the program to end and sets DRILL_STATUS.
wait_for_drill_end() {
  DRILL_STATUS=0
  timeout "$1" tail --pid="$DRILL_PID" -f /dev/null || { echo "the program did not end within $1 seconds" >&2; return 1; }
  wait "$DRILL_PID" || DRILL_STATUS=$?
  DRILL_PID=
}

# One seeded generator for every random choice of a test, so that a run can be
# replayed: the seed is DRILL_TEST_SEED, or a fresh one, printed at the start
# and again on failure. Never call random_below in a subshell ($(…)): bash
# would not advance this shell's generator.
seed_random() {
  DRILL_TEST_SEED_USED=${DRILL_TEST_SEED:-$((SRANDOM % 1000000000))}
  [[ $DRILL_TEST_SEED_USED =~ ^[0-9]+$ ]] || { echo "DRILL_TEST_SEED must be a number" >&2; return 1; }
  RANDOM_STATE=$DRILL_TEST_SEED_USED
  RANDOM_DIGEST=0
  echo "seed $DRILL_TEST_SEED_USED (replay with DRILL_TEST_SEED=$DRILL_TEST_SEED_USED)"
}
# Sets PICK to a number in 0..N-1: a 64-bit linear congruential generator
# (Knuth's MMIX constants), its high bits.
random_below() {
  RANDOM_STATE=$((RANDOM_STATE * 6364136223846793005 + 1442695040888963407))
  PICK=$((((RANDOM_STATE >> 33) & 0x7FFFFFFF) % $1))
  # A digest of every pick so far: two runs that print the same one made the
  # same choices.
  RANDOM_DIGEST=$(((RANDOM_DIGEST * 31 + PICK) & 0xFFFFFFFF))
}
