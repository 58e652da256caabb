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
log=$(mktemp)
source "$(dirname "$0")/x_session.sh"

start_x
start_drill valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --error-exitcode=97 --num-callers=40 \
  --suppressions="$suppressions" --gen-suppressions=all --log-file="$log" "$program"
wait_for_drill_window 180 || { cat "$log"; exit 1; }
read_drawn_window "$probe" 180 || { cat "$log"; exit 1; }
end=$(centre_of "$REPORT" Command2)

press_end_button "$end" 180
grep -E 'ERROR SUMMARY|definitely lost|suppressed:' "$log" || true
if [[ $DRILL_STATUS -ne 0 ]]; then
  echo "memcheck found errors or leaks (exit status $DRILL_STATUS):" >&2
  cat "$log" >&2
  exit 1
fi
check_nothing_left
echo "1 passed, 0 failed"
