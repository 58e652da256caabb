#!/usr/bin/env bash
# The drill taken with Orca, as a blind user takes it: its own X server, its
# own session bus with the accessibility bus, Orca speaking through
# speech-dispatcher's dummy output into its debug log, and the program. The
# driver clicks and reads what Orca said after each step.
#
# Usage: orca_test.sh PROGRAM VERSE_TABLE_SOURCE
# Exits 77 (skipped) where Orca or what it needs is not installed. Keeps
# Orca's log and the program's output when it fails.
set -euo pipefail
program=$1
verses=$2
here=$(cd "$(dirname "$0")" && pwd)

missing=()
for command in orca speech-dispatcher xdotool Xvfb dbus-run-session; do
  command -v "$command" >/dev/null || missing+=("$command")
done
# Orca and pyatspi are Debian's, for Debian's Python, whatever python3 comes
# first on the PATH.
python=/usr/bin/python3
"$python" -c 'import pyatspi, speechd' 2>/dev/null || missing+=("python3-pyatspi")
[[ -x /usr/libexec/at-spi-bus-launcher ]] || missing+=(at-spi2-core)
if ((${#missing[@]})); then
  echo "SKIPPED: not installed: ${missing[*]} (scripts/setup-debian.sh installs them)"
  exit 77
fi

# shellcheck source=../xvfb/x_session.sh
source "$here/../xvfb/x_session.sh"

# A home and speech set-up of the test's own, in place before the session bus
# starts: what the bus starts (the accessibility bus, dconf, speech) sees it.
work=$(mktemp -d)
export HOME=$work/home
mkdir -p "$HOME/.config/speech-dispatcher"
cat >"$HOME/.config/speech-dispatcher/speechd.conf" <<'EOF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
EOF
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
export NO_AT_BRIDGE=0 GTK_MODULES=
# Orca and the drill speak Japanese whatever the test runs under; Python reads
# and writes UTF-8 in any locale.
export PYTHONUTF8=1

# The X server and the session bus with the accessibility bus on it: one bus
# for Orca, the driver and the program, as on a desktop.
start_x || { status=$?; rm -rf "$work"; exit "$status"; }

# Orca ignores SIGTERM and SIGINT: everything in the test's session gets
# SIGKILL. Then the X server goes, and with it any process that escaped.
finish() {
  local status=$?
  if [[ -n ${SESSION_PID:-} ]]; then
    pkill -KILL -s "$SESSION_PID" 2>/dev/null || true
    wait "$SESSION_PID" 2>/dev/null || true
  fi
  stop_x || status=1
  if ((status != 0)); then
    echo "Orca's debug log and the program's output are kept in $work" >&2
  else
    rm -rf "$work"
  fi
  exit "$status"
}
trap finish EXIT

# One session for Orca, the program and the driver, ended as a whole.
setsid bash -c '
  set -u
  "$5" "$1/orca_with_live_log.py" "$2/orca.log" >"$2/orca.out" 2>&1 &
  # The program starts once Orca listens, so that Orca sees its first focus.
  for _ in $(seq 1200); do
    grep -qs "ORCA: Starting registry" "$2/orca.log" && break
    sleep 0.1
  done
  grep -qs "ORCA: Starting registry" "$2/orca.log" || { echo "Orca did not start within 120 seconds" >&2; exit 1; }
  "$3" >"$2/program.out" 2>&1 &
  "$5" "$1/drive_drill.py" "$2/orca.log" "$4"
' orca-test "$here" "$work" "$program" "$verses" "$python" &
SESSION_PID=$!
STARTED_SESSIONS+=("$SESSION_PID")
wait "$SESSION_PID"
