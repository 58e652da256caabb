#!/usr/bin/env bash
# The drill taken with Orca, as a blind user takes it: its own X server, its
# own session bus with the accessibility bus, Orca speaking through
# speech-dispatcher's dummy output into its debug log, and the program. The
# driver clicks and reads what Orca said after each step.
#
# Usage: orca_test.sh PROGRAM VERSE_DUMP
# VERSE_DUMP is the tool that prints the verses as the program holds them.
# Exits 77 (skipped) where Orca or what it needs is not installed. Keeps
# Orca's log and the program's output when it fails.
set -euo pipefail
program=$1
verse_dump=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../harness/harness.sh
source "$here/../harness/harness.sh"

missing=()
for command in orca speech-dispatcher xdotool Xvfb dbus-run-session; do
  command -v "$command" >/dev/null || missing+=("$command")
done
# Orca and pyatspi are Debian's, for Debian's Python, whatever python3 comes
# first on the PATH.
"$HARNESS_PYTHON" -c 'import pyatspi, speechd' 2>/dev/null || missing+=("python3-pyatspi")
[[ -x /usr/libexec/at-spi-bus-launcher ]] || missing+=(at-spi2-core)
if ((${#missing[@]})); then
  echo "SKIPPED: not installed: ${missing[*]} (scripts/setup-debian.sh installs them)"
  exit 77
fi
# A home and speech set-up of the test's own, in place before the session bus
# starts: what the bus starts (the accessibility bus, dconf, speech) sees it.
work=$(mktemp -d)
export HOME=$work/home
mkdir -p "$HOME/.config/speech-dispatcher"
cat >"$HOME/.config/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
CONF
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
export NO_AT_BRIDGE=0 GTK_MODULES=
# Orca and the drill speak Japanese whatever the test runs under; Python reads
# and writes UTF-8 in any locale.
export PYTHONUTF8=1
"$verse_dump" >"$work/verses.txt"

# Orca ignores SIGTERM and SIGINT: everything in the test's session gets
# SIGKILL before the harness ends the rest.
finish() {
  if [[ -n ${SESSION_PID:-} ]]; then
    pkill -KILL -s "$SESSION_PID" 2>/dev/null || true
    wait "$SESSION_PID" 2>/dev/null || true
  fi
  if (($1 != 0)); then
    echo "Orca's debug log and the program's output are kept in $work" >&2
  else
    rm -rf "$work"
  fi
}
EXIT_HOOKS+=(finish)

# The X server and the session bus with the accessibility bus on it: one bus
# for Orca, the driver and the program, as on a desktop.
start_x

# One session for Orca, the program and the driver, ended as a whole.
# shellcheck disable=SC2016 # expanded by the session's shell
start_in_session bash -c '
  set -u
  source "$6" # poll
  work=$2
  "$5" "$1/orca_with_live_log.py" "$work/orca.log" >"$work/orca.out" 2>&1 &
  # The program starts once Orca listens, so that Orca sees its first focus.
  orca_listens() { grep -Eqs "ORCA: Starting (registry|Atspi main event loop)" "$work/orca.log"; }
  poll 120 orca_listens || { echo "Orca did not start within 120 seconds" >&2; exit 1; }
  "$3" >"$work/program.out" 2>&1 &
  echo "$!" >"$work/program.pid"
  "$5" "$1/drive_drill.py" "$work/orca.log" "$4" "$!"
' orca-test "$here" "$work" "$program" "$work/verses.txt" "$HARNESS_PYTHON" "$here/../harness/harness.sh"
SESSION_PID=$STARTED_PID
status=0
wait "$SESSION_PID" || status=$?
# A failure keeps the program's window and tree as evidence.
((status == 0)) || DRILL_PID=$(cat "$work/program.pid" 2>/dev/null || true)
exit "$status"
