#!/usr/bin/env bash
# Measures the drill against a bare Qt window of the same set-up, and the
# engine alone, and resident memory in long use. Prints figures; checks
# nothing.
#
#   bash bench/run.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
bash scripts/setup-debian.sh
bash scripts/build.sh >/dev/null

# A black root (-br), so that a window counts as drawn once its centre is not.
source tests/harness/harness.sh
start_x -br

echo "== Start-up on Xvfb: the drill against a bare window =="
# The test helpers turn accessibility on for their AT-SPI reader; the figures
# are of the program as users start it.
env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORM=xcb dbus-run-session -- build/bench/startup_bench "$runs" drill build/hyakunin-drill bare build/bench/bare_window 2>/dev/null
echo
echo "== The engine alone, one core =="
build/bench/engine_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null

echo
echo "== Resident memory in long use: 2,000 questions, 400 openings of the explanation window =="
DRILL_TEST_SEED=20261213 DRILL_FIXED_CLOCK=build/tests/harness/libfixed_clock.so tests/xvfb/soak_test.sh build/hyakunin-drill build/tests/xvfb/screen_probe 2000 400 2>&1 |
  grep -E '^(after|resident memory|FAILED)' || true
