#!/usr/bin/env bash
# The harness itself, on the real program:
# - it ends only what the run started: a process of another program that has
#   this run's display in its environment (as the clients of another X
#   server of that number in another namespace have) is neither counted as
#   escaped nor ended; a daemon the run started that leaves its session is
#   found, and fails the run;
# - a failed run keeps its evidence: the screen, the program's AT-SPI tree,
#   and, when the program no longer answers, its threads' stacks.
#
#   harness_test.sh PROGRAM SCREEN_PROBE
set -euo pipefail
program=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"
export DRILL_SCREEN_PROBE=$probe

# --- what the run started, and nothing else ---

X_SESSION_BUS=none start_x
# Another program's process beside the run, with the run's display but not
# the run's mark; ended here, by its id, whatever happens.
env -u DRILL_HARNESS_RUN DISPLAY="$DISPLAY" setsid sleep 600 &
stranger=$!
end_stranger() {
  kill "$stranger" 2>/dev/null || true
  wait "$stranger" 2>/dev/null || true
}
EXIT_HOOKS+=(end_stranger)
# Looked at once it is the program it runs (env and setsid have exec'd).
is_sleeping() { [[ $(cat "/proc/$stranger/comm" 2>/dev/null) == sleep ]]; }
wait_until 30 "the other program's start" is_sleeping
listed() { grep -q "^$1 " <<<"$2"; }
! listed "$stranger" "$(escaped_processes)" || fail "a process of another program, with the run's display, counts as escaped"
echo "ok: a process of another program with the run's display is not counted as the run's"

# A daemon: started here, it leaves its session (setsid -f forks and starts
# a new one), and carries the run's mark.
start_in_session bash -c 'setsid -f sleep 600 && sleep 600'
session=$STARTED_PID
daemon_out() { daemon=$(escaped_processes | awk '/sleep 600/ { print $1; exit }'); [[ -n $daemon ]]; }
poll 30 daemon_out || fail "a daemon that left its session is not found"
echo "ok: a daemon that left its session is found ($daemon)"
[[ $(ps -o sess= -p "$daemon" | tr -d ' ') != "$session" ]] || fail "the daemon did not leave its session"
listed "$session" "$(processes_in_sessions "$session")" || fail "the process in its own session is not listed"
echo "ok: the process left in the session started is listed"

# The run's end: the daemon fails it and is ended; the stranger lives on.
if said=$(stop_all 2>&1); then
  fail "the run ended with status 0 although a daemon had escaped"
fi
[[ $said == *"escaped its session"* ]] || fail "the end does not say what escaped: $said"
kill -0 "$daemon" 2>/dev/null && fail "the escaped daemon is still running"
kill -0 "$stranger" 2>/dev/null || fail "the end of the run ended another program's process"
echo "ok: the run's end fails on the escaped daemon, ends it, and leaves the other program's process alone"
end_stranger

# --- evidence of a failed run ---

keep=$(mktemp -d)
remove_keep() { rm -rf "$keep"; }
EXIT_HOOKS+=(remove_keep)

# Runs a test that fails after STEP (answering, or stopped: no longer
# answering); prints where it kept its evidence.
failed_run() {
  local out status=0
  out=$(DRILL_TEST_KEEP=$keep bash -c '
    set -euo pipefail
    source "$1"
    start_drawn_drill "$2" "$3"
    [[ $4 == answering ]] || kill -STOP "$DRILL_PID"
    fail "on purpose"
  ' failed-run "$here/harness.sh" "$program" "$probe" "$1" 2>&1) || status=$?
  ((status == 1)) || fail "the failed run ended with status $status: $out"
  sed -n 's/^evidence of the failure kept in \([^:]*\):.*/\1/p' <<<"$out"
}

kept=$(failed_run answering)
[[ -d $kept ]] || fail "a failed run says nowhere that it kept its evidence"
[[ $(head -c 8 "$kept/screen.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
  fail "a failed run kept no picture of the screen: $(ls "$kept")"
grep -q $'^frame\t百人一首\tframe\t' "$kept/atspi.txt" || fail "a failed run kept no AT-SPI tree of the drill window: $(ls "$kept")"
[[ ! -e $kept/stacks.txt ]] || fail "stacks were taken of a program that answers"
echo "ok: a failed run keeps the screen and the program's AT-SPI tree ($(find "$kept" -mindepth 1 -printf '%f '))"

kept=$(failed_run stopped)
[[ -d $kept ]] || fail "a failed run says nowhere that it kept its evidence"
grep -q '^Thread ' "$kept/stacks.txt" || fail "a run whose program no longer answers kept no stacks: $(ls "$kept")"
echo "ok: a failed run whose program no longer answers keeps its threads' stacks"
