# shellcheck shell=bash
# The one harness of every script that runs the real program: the tests, the
# benchmarks and scripts/. Source it, then:
#
#   start_x [XVFB OPTION…]   a private runtime folder, a virtual X server and,
#                            unless X_SESSION_BUS=none, a private session bus
#                            with the accessibility bus on it (start_bus)
#   start_weston [OPTION…]   a Weston of its own; WESTON_SOCKET names its socket
#   start_kwin               a KWin of its own in the X server; KWIN_SOCKET
#   kwin_script TEXT         what a KWin script prints
#   start_drill COMMAND…     the program (or a tool that runs it in the same
#                            process); DRILL_PID
#   fail MESSAGE             the one way to fail: says why, runs FAIL_HOOKS
#                            (functions that say more: a seed, a protocol log)
#   poll SECONDS COMMAND…    COMMAND until it succeeds; status 1 after SECONDS
#                            (a try every POLL_INTERVAL seconds, 0.1 unless set)
#   wait_until SECONDS WHAT COMMAND…   the same, failing with WHAT
#   qt_at_least VERSION      whether the program's Qt is VERSION or later
#
# and the helpers below that read the program over AT-SPI (atspi.py, the one
# client) and click it through the X server.
#
# Everything is started in a session of its own (setsid) and carries this
# run's own mark in its environment (DRILL_HARNESS_RUN, unique to the run), so
# that the end finds exactly what the run started and its descendants, and
# nothing of any other program on the machine. A process carrying the mark
# outside the sessions started here escaped its session (a daemon): finding
# one fails the run. On exit everything started is ended, the X server last,
# and the runtime folder removed. A run that fails keeps its evidence first:
# what the screen showed, the program's AT-SPI tree, its stacks if it no
# longer answers, and the servers' logs (keep_evidence).
#
# Windows are found by what does not depend on the locale: over AT-SPI by the
# program's process id, and on the X server by WM_CLASS, _NET_WM_PID and
# _NET_WM_WINDOW_TYPE (the title in WM_NAME is encoded by the locale).

HARNESS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ATSPI=$HARNESS_DIR/atspi.py
# Debian's python3-pyatspi belongs to Debian's Python, whatever comes first on the PATH.
HARNESS_PYTHON=/usr/bin/python3
STARTED_SESSIONS=()
DRILL_SESSIONS=()
FAIL_HOOKS=()
EXIT_HOOKS=()
FAIL_CONTEXT=${FAIL_CONTEXT:-}
DRILL_PID=
XVFB_PID=
WESTON_PID=
KWIN_PID=

# --- Qt's version ---

# The build names the Qt the program is built with in every test's
# environment (DRILL_QT_VERSION): Qt's faults, and the program's ways around
# them, come and go with its version.
qt_at_least() {
  [[ -n ${DRILL_QT_VERSION:-} ]] || fail "DRILL_QT_VERSION is not set (the build sets it for each test)"
  [[ $(printf '%s\n' "$DRILL_QT_VERSION" "$1" | sort -V | head -n1) == "$1" ]]
}

# --- failing and waiting ---

fail() {
  echo "FAILED${FAIL_CONTEXT:+ ($FAIL_CONTEXT)}: $*" >&2
  local hook
  for hook in "${FAIL_HOOKS[@]}"; do
    "$hook" >&2 || true
  done
  exit 1
}

# Runs COMMAND every tenth of a second (every POLL_INTERVAL seconds, if set)
# until it succeeds; returns 1 once SECONDS have passed without (with 0,
# after one try). COMMAND runs in this shell: it may set variables, or fail
# the script.
poll() {
  local seconds=$1 begun=$SECONDS
  shift
  until "$@"; do
    ((SECONDS - begun < seconds)) || return 1
    sleep "${POLL_INTERVAL:-0.1}"
  done
}

wait_until() {
  local seconds=$1 what=$2
  shift 2
  poll "$seconds" "$@" || fail "$what did not happen within $seconds s"
}

# Reads one line from FIFO, written by a process just started, within SECONDS.
read_first_line() {
  local fifo=$1 seconds=$2 line=
  read -r -t "$seconds" line <"$fifo" || true
  echo "$line"
}

# --- the run's folder, mark and end ---

# A private runtime folder (XDG_RUNTIME_DIR), the run's mark, and the exit
# trap that ends everything. Called by every start_*; once is enough.
begin_run() {
  [[ -z ${HARNESS_RUNTIME:-} ]] || return 0
  HARNESS_RUNTIME=$(mktemp -d -t drill-test-XXXXXX)
  export XDG_RUNTIME_DIR=$HARNESS_RUNTIME
  export DRILL_HARNESS_RUN="$$-$SRANDOM$SRANDOM"
  trap end_run EXIT
}

# Starts COMMAND in a session of its own, which end_run ends; its id in STARTED_PID.
start_in_session() {
  begin_run
  setsid "$@" &
  started_session $!
}
# Notes PID, started by setsid in the background, as a session end_run ends.
# (A command whose redirections may block, such as opening a FIFO, is started
# so by hand: redirections on start_in_session would block this shell.)
started_session() {
  STARTED_PID=$1
  STARTED_SESSIONS+=("$STARTED_PID")
}

# "PID COMMAND" lines of the processes left in the given sessions, other
# than the X server and this script's own session, and of their children
# that began sessions of their own while their parent still runs (Weston 14
# starts its shell and keyboard so): all of them were started here.
processes_in_sessions() {
  local pid own
  own=$(ps -o sess= -p $$ | tr -d ' ')
  for pid in $(ps -e -o pid=,ppid=,sess= | awk -v sessions=" $* " '
      { pid[NR] = $1; ppid[NR] = $2; inside[$1] = index(sessions, " " $3 " ") > 0 }
      END { for (i = 1; i <= NR; i++) if (inside[pid[i]] || inside[ppid[i]]) print pid[i] }'); do
    [[ $pid == "${XVFB_PID:-}" || $pid == "$own" ]] && continue
    echo "$pid $(ps -o args= -p "$pid")"
  done
}

# Processes that carry this run's mark but are in none of the sessions started
# here nor in this script's own: what a process started here left behind
# outside its session. Another program's processes never carry the mark,
# whatever display or name they have.
escaped_processes() {
  local file pid sess parent parent_sess
  [[ -n ${DRILL_HARNESS_RUN:-} ]] || return 0
  while read -r file; do
    pid=${file#/proc/}
    pid=${pid%/environ}
    sess=$(ps -o sess= -p "$pid" | tr -d ' ') || continue
    [[ " ${STARTED_SESSIONS[*]} $(ps -o sess= -p $$ | tr -d ' ') " == *" $sess "* ]] && continue
    # A child in a session of its own whose parent is still in one of these
    # is ended with them (processes_in_sessions), not a daemon that escaped.
    parent=$(ps -o ppid= -p "$pid" | tr -d ' ') || continue
    parent_sess=$(ps -o sess= -p "$parent" 2>/dev/null | tr -d ' ') || true
    [[ -n $parent_sess && " ${STARTED_SESSIONS[*]} " == *" $parent_sess "* ]] && continue
    # Still marked once its session is known: a process may have exec'd since
    # (env -u DRILL_HARNESS_RUN setsid … drops the mark and leaves the session).
    grep -qzxF "DRILL_HARNESS_RUN=$DRILL_HARNESS_RUN" "$file" 2>/dev/null || continue
    echo "$pid $(ps -o args= -p "$pid")"
  done < <(grep -lzxF "DRILL_HARNESS_RUN=$DRILL_HARNESS_RUN" /proc/[0-9]*/environ 2>/dev/null)
}

# Ends the given processes: TERM, then KILL whatever is still there after
# five seconds.
end_processes() {
  (($#)) || return 0
  kill -TERM "$@" 2>/dev/null || true
  poll 5 none_alive "$@" || kill -KILL "$@" 2>/dev/null || true
}
# Whether none of the given processes is left (kill -0 succeeds while any is).
none_alive() { ! kill -0 "$@" 2>/dev/null; }

# Ends everything started here, the X server last, and removes the runtime
# folder. Fails if a daemon had escaped its session.
stop_all() {
  local in_sessions escaped
  mapfile -t escaped < <(escaped_processes)
  mapfile -t in_sessions < <(processes_in_sessions "${STARTED_SESSIONS[@]}")
  end_processes "${escaped[@]%% *}" "${in_sessions[@]%% *}"
  [[ -n ${XVFB_PID:-} ]] && end_processes "$XVFB_PID"
  wait 2>/dev/null
  XVFB_PID=
  [[ -n ${HARNESS_RUNTIME:-} && $HARNESS_RUNTIME == */drill-test-* ]] && rm -rf "$HARNESS_RUNTIME"
  HARNESS_RUNTIME=
  if ((${#escaped[@]})); then
    printf 'escaped its session and was still running: %s\n' "${escaped[@]}" >&2
    return 1
  fi
}

end_run() {
  local status=$? hook
  trap - EXIT
  set +e
  # 77 is a skip: nothing failed.
  if ((status != 0 && status != 77)); then
    [[ -z ${DRILL_TEST_SEED_USED:-} ]] || echo "the run's seed was $DRILL_TEST_SEED_USED" >&2
    keep_evidence
  fi
  for hook in "${EXIT_HOOKS[@]}"; do
    "$hook" "$status"
  done
  stop_all || status=1
  exit "$status"
}

# --- evidence of a failed run ---

# Keeps what the run showed when it failed, in a folder of the build (or of
# DRILL_TEST_KEEP), and prints where: the whole X screen (screen.png, taken
# with the screen probe named in DRILL_SCREEN_PROBE), the program's AT-SPI
# tree (atspi.txt), its threads' stacks if it does not answer over AT-SPI or
# there is no bus to ask (stacks.txt), and the servers' logs.
keep_evidence() {
  local kept name
  name=$(basename "$0" .sh)
  kept=$(mktemp -d "${DRILL_TEST_KEEP:-$PWD}/kept-$name-XXXXXX" 2>/dev/null) ||
    kept=$(mktemp -d -t "kept-$name-XXXXXX") || return 0
  if [[ -n ${XVFB_PID:-} ]] && kill -0 "$XVFB_PID" 2>/dev/null; then
    if [[ -x ${DRILL_SCREEN_PROBE:-} ]]; then
      # Window 0 is the whole screen; the probe's checks of a drill window
      # do not apply to it.
      QT_QPA_PLATFORM=xcb timeout 30 "$DRILL_SCREEN_PROBE" 0 --save "$kept/screen.png" >/dev/null 2>&1 || true
    fi
    [[ -s $kept/screen.png ]] || echo "no screenshot: no screen probe in DRILL_SCREEN_PROBE, or it took none" >"$kept/screen.txt"
  fi
  if [[ -n ${DRILL_PID:-} ]] && kill -0 "$DRILL_PID" 2>/dev/null; then
    if [[ ${DBUS_SESSION_BUS_ADDRESS:-disabled:} == disabled: ]] ||
      ! timeout 15 "$HARNESS_PYTHON" "$ATSPI" dump "$DRILL_PID" >"$kept/atspi.txt" 2>&1 ||
      [[ ! -s $kept/atspi.txt ]]; then
      timeout 60 gdb -batch -q -p "$DRILL_PID" -ex 'thread apply all bt' >"$kept/stacks.txt" 2>&1 || true
    fi
  fi
  [[ -n ${HARNESS_RUNTIME:-} ]] && find "$HARNESS_RUNTIME" -maxdepth 1 -type f \( -name '*.log' -o -name '*.out' -o -name '*.err' \) \
    -exec cp -t "$kept" {} + 2>/dev/null
  echo "evidence of the failure kept in $kept: $(find "$kept" -mindepth 1 -printf '%f ')" >&2
}

# --- servers ---

start_x() {
  local display
  begin_run
  mkfifo "$HARNESS_RUNTIME/display"
  # -noreset: otherwise each new client waits for the server to reset.
  setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp "$@" \
    3>"$HARNESS_RUNTIME/display" 2>"$HARNESS_RUNTIME/xvfb.log" &
  started_session $!
  XVFB_PID=$STARTED_PID
  display=$(read_first_line "$HARNESS_RUNTIME/display" 60)
  if [[ ! $display =~ ^[0-9]+$ ]]; then
    echo "Xvfb did not report its display within 60 seconds:" >&2
    cat "$HARNESS_RUNTIME/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$display"
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  if [[ ${X_SESSION_BUS:-private} == none ]]; then
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    return 0
  fi
  start_bus
}

# A session bus of the run's own, which starts the accessibility bus when
# first asked; the program is then read as a screen reader reads it.
start_bus() {
  start_plain_bus || return 1
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  # The program looks for the accessibility bus once, as it starts: have it
  # running before then.
  if ! timeout 60 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null; then
    echo "the accessibility bus did not start:" >&2
    cat "$HARNESS_RUNTIME/bus.log" >&2
    return 1
  fi
}

# The session bus alone, for a desktop's own services.
start_plain_bus() {
  local bus
  begin_run
  mkfifo "$HARNESS_RUNTIME/bus-address"
  setsid dbus-daemon --session --nofork --nopidfile --address="unix:path=$HARNESS_RUNTIME/bus" \
    --print-address=3 3>"$HARNESS_RUNTIME/bus-address" 2>"$HARNESS_RUNTIME/bus.log" &
  started_session $!
  bus=$(read_first_line "$HARNESS_RUNTIME/bus-address" 60)
  if [[ -z $bus ]]; then
    echo "the session bus did not start within 60 seconds:" >&2
    cat "$HARNESS_RUNTIME/bus.log" >&2
    return 1
  fi
  export DBUS_SESSION_BUS_ADDRESS=$bus
}

# Weston with no configuration and pixman's renderer, in a session of its own
# together with the clients it launches (its shell, its keyboard); its socket
# WESTON_SOCKET in the runtime folder. Waits up to 30 s for the socket.
start_weston() {
  begin_run
  WESTON_SOCKET=drill-$(basename "$HARNESS_RUNTIME")
  start_in_session weston --no-config --idle-time=0 --use-pixman --socket="$WESTON_SOCKET" "$@" \
    >"$HARNESS_RUNTIME/weston.log" 2>&1
  WESTON_PID=$STARTED_PID
  weston_ready() { [[ -S $HARNESS_RUNTIME/$WESTON_SOCKET ]] || ! kill -0 "$WESTON_PID" 2>/dev/null; }
  poll 30 weston_ready
  [[ -S $HARNESS_RUNTIME/$WESTON_SOCKET ]] || {
    cat "$HARNESS_RUNTIME/weston.log" >&2
    fail "Weston did not start within 30 s"
  }
}

# KWin as Plasma runs it, shown in a window of the X server (start_x first),
# with Breeze's title bars where kwin-style-breeze is installed and its
# fake-input protocol open to every client (for clicks); its socket
# KWIN_SOCKET in the runtime folder. Its own session bus (its scripting
# interface answers there) and home. Waits up to 30 s for the socket.
start_kwin() {
  begin_run
  [[ ${DBUS_SESSION_BUS_ADDRESS:-disabled:} != disabled: ]] || start_plain_bus || return 1
  # Debian's kwin_wayland carries a file capability (to raise its limits)
  # that some containers refuse to execute; a copy carries none.
  cp "$(command -v kwin_wayland)" "$HARNESS_RUNTIME/kwin_wayland"
  mkdir -p "$HARNESS_RUNTIME/kwin-home"
  KWIN_SOCKET=drill-$(basename "$HARNESS_RUNTIME")
  start_in_session env HOME="$HARNESS_RUNTIME/kwin-home" XDG_CONFIG_HOME="$HARNESS_RUNTIME/kwin-home/config" \
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 QT_QPA_PLATFORM=xcb QT_LOGGING_RULES='js.debug=true;kwin_scripting.debug=true' \
    "$HARNESS_RUNTIME/kwin_wayland" --x11-display "$DISPLAY" --width 1024 --height 768 --socket "$KWIN_SOCKET" \
    >"$HARNESS_RUNTIME/kwin.log" 2>&1
  KWIN_PID=$STARTED_PID
  kwin_ready() { [[ -S $HARNESS_RUNTIME/$KWIN_SOCKET ]] || ! kill -0 "$KWIN_PID" 2>/dev/null; }
  poll 30 kwin_ready
  [[ -S $HARNESS_RUNTIME/$KWIN_SOCKET ]] || {
    cat "$HARNESS_RUNTIME/kwin.log" >&2
    fail "KWin did not start within 30 s"
  }
}

# Runs a KWin script (JavaScript, KWin's scripting API) given as text and
# prints what it says, once it has run: in the script, say(TEXT) says a line.
# Each run has a name of its own, also when called in a subshell ($(…)).
kwin_script() {
  local name=drill-script-$BASHPID-$SRANDOM file
  file=$HARNESS_RUNTIME/$name.js
  # Its lines go to KWin's log, marked with its name.
  printf 'function say(text) { print("%s: " + text); }\n%s\nsay("(end)");\n' "$name" "$1" >"$file"
  if ! dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
    "string:$file" "string:$name" >/dev/null ||
    ! dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.start >/dev/null; then
    fail "KWin did not take the script $name"
  fi
  script_ended() { grep -aq "$name: (end)" "$HARNESS_RUNTIME/kwin.log"; }
  wait_until 10 "the KWin script $name ending" script_ended
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.unloadScript \
    "string:$name" >/dev/null || true
  sed -n "s/^.*$name: //p" "$HARNESS_RUNTIME/kwin.log" | { grep -v '^(end)' || true; }
}

# --- faces ---

# The sets of Japanese faces the tests and benchmarks draw the program with
# besides the machine's own, as "NAME FOLDER" lines (face_sets.txt).
face_sets() {
  grep -Ev '^[[:space:]]*(#|$)' "$HARNESS_DIR/face_sets.txt"
}

# A fontconfig file that knows only the faces in the given folders, for
# FONTCONFIG_FILE; its path in FONTS_CONF. Its cache is the run's own.
fonts_conf() {
  local name=$1 folder
  shift
  begin_run
  mkdir -p "$HARNESS_RUNTIME/fonts"
  FONTS_CONF=$HARNESS_RUNTIME/fonts/$name.conf
  {
    printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
    for folder; do
      printf '  <dir>%s</dir>\n' "$folder"
    done
    printf '  <cachedir>%s</cachedir>\n</fontconfig>\n' "$HARNESS_RUNTIME/fonts/cache"
  } >"$FONTS_CONF"
}

# --- a seed for the run, the program's draws included ---

# One seeded generator for every random choice of a test, so that a run can be
# replayed: the seed is DRILL_TEST_SEED, or a fresh one, printed at the start
# and again on failure. The program's own draws follow it too: start_drill
# then stands the program's wall clock still (fixed_clock, the library named
# in DRILL_FIXED_CLOCK, preloaded) at an instant the seed gives, and the
# program seeds its shuffle from that. Never call random_below in a subshell
# ($(…)): bash would not advance this shell's generator.
seed_random() {
  DRILL_TEST_SEED_USED=${DRILL_TEST_SEED:-$((SRANDOM % 1000000000))}
  [[ $DRILL_TEST_SEED_USED =~ ^[0-9]+$ ]] || { echo "DRILL_TEST_SEED must be a number" >&2; return 1; }
  [[ -f ${DRILL_FIXED_CLOCK:-} ]] || { echo "DRILL_FIXED_CLOCK names no fixed_clock library" >&2; return 1; }
  RANDOM_STATE=$DRILL_TEST_SEED_USED
  RANDOM_DIGEST=0
  # Whole seconds from the release day on: one instant for each seed.
  DRILL_CLOCK_SECONDS=$((1797120000 + DRILL_TEST_SEED_USED))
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

# --- the program ---

# Starts the program, or a tool that runs it in the same process (env,
# valgrind …); DRILL_PID is its process id. After seed_random its wall clock
# stands at the seed's instant.
start_drill() {
  if [[ -n ${DRILL_CLOCK_SECONDS:-} ]]; then
    start_in_session env LD_PRELOAD="$DRILL_FIXED_CLOCK" DRILL_FIXED_CLOCK_SECONDS="$DRILL_CLOCK_SECONDS" "$@"
  else
    start_in_session "$@"
  fi
  DRILL_PID=$STARTED_PID
  DRILL_SESSIONS+=("$DRILL_PID")
}

# Fails unless, after the program has ended on its own, nothing it started is
# left and no daemon escaped. Waits up to ten seconds for stragglers that are
# already on their way out.
check_nothing_left() {
  local leftovers=()
  nothing_left() {
    mapfile -t leftovers < <(processes_in_sessions "${DRILL_SESSIONS[@]}"; escaped_processes)
    ((${#leftovers[@]} == 0))
  }
  if ! poll 10 nothing_left; then
    printf 'left running after the program ended: %s\n' "${leftovers[@]}" >&2
    return 1
  fi
  echo "ok: nothing the program started is left running"
}

# What a screen reader reads of the program now, into DUMP (see atspi.py);
# with conditions, once they hold (up to SECONDS, 60 unless given as
# --timeout SECONDS first).
read_drill() {
  DUMP=$("$HARNESS_PYTHON" "$ATSPI" wait "$DRILL_PID" "$@") || {
    kill -0 "$DRILL_PID" 2>/dev/null || echo "the program has ended" >&2
    return 1
  }
}

# The program's shown X window of TYPE (NORMAL, DIALOG), found by its class
# and process id; waits up to SECONDS (60 unless given) for it.
x_window_of_drill() {
  local type=$1 seconds=${2:-60} found=
  shown_window_of_type() {
    local window
    for window in $(xdotool search --all --onlyvisible --pid "$DRILL_PID" --classname '^hyakunin-drill$' 2>/dev/null); do
      # The first type named is the one meant; the others are fallbacks.
      if [[ $(xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null) =~ =\ _NET_WM_WINDOW_TYPE_$type(,|$) ]]; then
        found=$window
        return 0
      fi
    done
    return 1
  }
  if ! poll "$seconds" shown_window_of_type; then
    echo "no shown $type window of the program on the X server within $seconds seconds" >&2
    return 1
  fi
  echo "$found"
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
  local probe=$1 seconds=${2:-60}
  drawn() { REPORT=$("$probe" "$DRILL_WINDOW" 2>&1); }
  if ! poll "$seconds" drawn; then
    echo "the drill window is not drawn after $seconds seconds:" >&2
    echo "$REPORT" >&2
    return 1
  fi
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

# Fields of a control in DUMP, by its KEY (accessible name, or description
# where it has one) in WINDOW (frame unless given) and optionally of ROLE:
# FIELDS are names of atspi.py's dump fields (place, value, text_place …).
fields_of() {
  local fields=$1 key=$2 window=${3:-frame} role=${4:-}
  "$HARNESS_PYTHON" "$ATSPI" pick "$key" "$window" "$role" "$fields" <<<"$DUMP"
}
# "left top width height" of a control, in screen pixels.
place_of() { fields_of place "$@"; }
# Its centre as "x y" on the screen.
centre_of() { fields_of centre "$@"; }
# What it shows: a text box's text, a label's caption.
value_of() { fields_of value "$@"; }
# A count, whose accessible name is its heading and number ("正解 3"): the number.
count_of() {
  local value
  value=$(value_of "$@") || return 1
  echo "${value##* }"
}
# Where its text is drawn, "left top width height" (text boxes only).
text_place_of() { fields_of text_place "$@"; }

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
# shellcheck disable=SC2034 # for the scripts
wait_for_drill_end() {
  DRILL_STATUS=0
  timeout "$1" tail --pid="$DRILL_PID" -f /dev/null || { echo "the program did not end within $1 seconds" >&2; return 1; }
  wait "$DRILL_PID" || DRILL_STATUS=$?
  DRILL_PID=
}

# The drill window's design in logical pixels at 96 dpi, as the program lays
# it out (screen_probe --design PROBE): DESIGN_WIDTH, DESIGN_HEIGHT of the
# client area, and design_centre NAME ("x y" of a control in it).
read_design() {
  DESIGN=$("$1" --design) || { echo "the probe $1 does not tell the design" >&2; return 1; }
  # shellcheck disable=SC2034 # for the scripts
  read -r _ DESIGN_WIDTH DESIGN_HEIGHT < <(grep '^window ' <<<"$DESIGN")
}
design_centre() {
  awk -v name="$1" '$1 == "place" && $2 == name { print $3 + int($5 / 2), $4 + int($6 / 2); found = 1 }
    END { exit !found }' <<<"$DESIGN"
}
