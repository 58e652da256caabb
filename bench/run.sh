#!/usr/bin/env bash
# Measures the drill against a bare Qt window of the same set-up, and the
# engine alone. Prints figures; checks nothing.
#
#   bash bench/run.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
bash scripts/setup-debian.sh
bash scripts/build.sh >/dev/null

# A black root (-br), so that a window counts as drawn once its centre is not.
fd_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp -br 3>"$fd_file" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 100); do [[ -s $fd_file ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$fd_file")"
rm -f "$fd_file"

echo "== Start-up on Xvfb: the drill against a bare window =="
QT_QPA_PLATFORM=xcb dbus-run-session -- build/bench/startup_bench "$runs" drill build/hyakunin-drill bare build/bench/bare_window 2>/dev/null
echo
echo "== The engine alone, one core =="
build/bench/engine_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null
