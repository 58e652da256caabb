#!/usr/bin/env bash
# Runs the test command (scripts/test.sh, or the command given) three times in
# a row beside a process that keeps every core busy, and fails on the first
# failing run: the tests wait for states, not for time, and must pass on a
# busy machine. The load ends with this script, however it ends.
#
#   bash scripts/test_under_load.sh [COMMAND…]
set -euo pipefail
cd "$(dirname "$0")/.."
(($#)) || set -- bash scripts/test.sh
hogs=()
stop_hogs() { ((${#hogs[@]} == 0)) || kill "${hogs[@]}" 2>/dev/null || true; }
trap stop_hogs EXIT
for _ in $(seq "$(nproc)"); do
  bash -c 'while :; do :; done' &
  hogs+=("$!")
done
echo "load: ${#hogs[@]} busy processes (${hogs[*]})"
for run in 1 2 3; do
  echo "run $run of 3: $*"
  "$@" || { echo "run $run of 3 failed under load" >&2; exit 1; }
done
echo "3 runs of 3 passed under load"
