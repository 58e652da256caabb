#!/usr/bin/env bash
# Starts the real program under valgrind's memcheck on a real X server, ends
# it with a click on 終了, and fails on any memory error or definite leak that
# the suppressions do not name.
#
#   memcheck_test.sh PROGRAM SCREEN_PROBE SUPPRESSIONS
set -euo pipefail
program=$1
probe=$2
suppressions=$3
source "$(dirname "$0")/../harness/harness.sh"

start_x
# Kept where the test runner shows it when the test fails.
log=${DRILL_TEST_LOGS:-$PWD}/memcheck-$$.log
start_drill valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --error-exitcode=97 --num-callers=40 \
  --suppressions="$suppressions" --gen-suppressions=all --log-file="$log" "$program"
keep_log() {
  cat "$log" >&2
  fail "memcheck's log, kept: $log"
}
wait_for_drill_window 180 || keep_log
read_drawn_window "$probe" 180 || keep_log
press_end_button 180 || keep_log
grep -E 'ERROR SUMMARY|definitely lost|suppressed:' "$log" || true
if [[ $DRILL_STATUS -ne 0 ]]; then
  echo "memcheck found errors or leaks (exit status $DRILL_STATUS)" >&2
  keep_log
fi
check_nothing_left || keep_log
rm -f "$log"
