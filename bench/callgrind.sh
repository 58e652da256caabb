#!/usr/bin/env bash
# Start-up in instructions: the drill against a bare Qt window, each run under
# callgrind on its own Xvfb from exec to its first painted frame. Instruction
# counts hardly move between runs on a busy machine, where times do. The wall
# clock stands still for the drill (fixed_clock, preloaded), so it shows the
# same first question in every run; what the preloaded library itself costs
# the loader (the bare window run with and without it) is taken off again.
# Qt's hashes take a fixed seed too. Prints both counts and their ratio, and
# the part of each spent in FreeType loading and drawing glyphs, which grows
# with the text a window shows rather than with what the program does;
# checks nothing.
#
#   bash bench/callgrind.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
if [[ $# -eq 0 ]]; then
  bash scripts/setup-debian.sh >/dev/null
  bash scripts/build.sh >/dev/null
fi
source tests/harness/harness.sh
start_x
profiles=$XDG_RUNTIME_DIR/profiles # removed with the runtime folder
mkdir "$profiles"

# Instructions from exec until the first frame has gone to the X server (the
# first return from the backing store's flush), in COUNT. PRELOAD is a
# library to preload, or nothing.
instructions() {
  local name=$1 program=$2 preload=$3 pid dump
  # The test helpers turn accessibility on for their AT-SPI reader; the
  # figures are of the programs as users start them.
  start_in_session env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORM=xcb QT_HASH_SEED=0 LD_PRELOAD="$preload" \
    valgrind --tool=callgrind --callgrind-out-file="$profiles/$name.%p" \
    --dump-after='QBackingStore::flush*' "$program" >/dev/null 2>&1
  pid=$STARTED_PID
  # A dump is whole once its last line, the totals, is written.
  dumped() {
    dump=$(compgen -G "$profiles/$name.*.1" || true)
    [[ -n $dump ]] && grep -q '^totals:' "$dump" && return 0
    kill -0 "$pid" 2>/dev/null || fail "$name ended before its first frame"
    return 1
  }
  poll 120 dumped || fail "$name drew no frame within two minutes"
  end_processes "$pid"
  wait "$pid" 2>/dev/null || true
  COUNT=$(awk '/^summary:/ { print $2 }' "$dump")
  GLYPHS=$(callgrind_annotate --threshold=100 "$dump" | awk '/\/libfreetype\.so/ { gsub(",", "", $1); sum += $1 } END { print sum + 0 }')
}

clock=$build/tests/harness/libfixed_clock.so
instructions drill "$build/hyakunin-drill" "$clock"
drill=$COUNT
drill_glyphs=$GLYPHS
instructions bare-clock "$build/bench/bare_window" "$clock"
preloaded=$COUNT
instructions bare "$build/bench/bare_window" ""
bare=$COUNT
bare_glyphs=$GLYPHS
awk -v d="$((drill - (preloaded - bare)))" -v b="$bare" -v dg="$drill_glyphs" -v bg="$bare_glyphs" 'BEGIN {
  printf "instructions from exec to the first painted frame\n"
  printf "  drill        %8.2f M\n  bare window  %8.2f M\n  drill / bare %8.3f\n", d / 1e6, b / 1e6, d / b
  printf "of which FreeType: opening faces, loading and drawing glyphs\n"
  printf "  drill        %8.2f M\n  bare window  %8.2f M\n", dg / 1e6, bg / 1e6
  printf "the rest\n  drill / bare %8.3f\n", (d - dg) / (b - bg)
}'
