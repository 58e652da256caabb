#!/usr/bin/env bash
# Starts the drill on a virtual X server and writes what its window shows to
# docs/screenshot.png (or the file given). Run scripts/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
source tests/harness/harness.sh
start_x
start_drill build/hyakunin-drill
wait_for_drill_window
read_drawn_window build/tests/xvfb/screen_probe
build/tests/xvfb/screen_probe "$DRILL_WINDOW" --save "$out" >/dev/null
echo "wrote $out"
