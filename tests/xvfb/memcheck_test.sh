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
dbus-run-session -- valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --error-exitcode=97 --num-callers=40 \
  --suppressions="$suppressions" --gen-suppressions=all --log-file="$log" "$program" &
DRILL_PID=$!
DRILL_WINDOW=$(timeout 120 xdotool search --sync --onlyvisible --name '^百人一首$' | head -n1)
[[ -n $DRILL_WINDOW ]] || { echo "the drill window did not appear" >&2; cat "$log"; exit 1; }
sleep 2

end=$("$probe" "$DRILL_WINDOW" | sed -n 's/^end_button=//p')
eval "$(xdotool getwindowgeometry --shell "$DRILL_WINDOW")"
xdotool mousemove --sync $((X + ${end%,*})) $((Y + ${end#*,})) click 1
status=0
timeout 120 tail --pid="$DRILL_PID" -f /dev/null || { echo "the program did not end" >&2; exit 1; }
wait "$DRILL_PID" || status=$?
DRILL_PID=
grep -E 'ERROR SUMMARY|definitely lost' "$log" || true
if [[ $status -ne 0 ]]; then
  echo "memcheck found errors or leaks (exit status $status):" >&2
  cat "$log" >&2
  exit 1
fi
echo "1 passed, 0 failed"
