#!/usr/bin/env bash
# Starts the real program on a real X server, as a user would, checks from a
# screenshot that its window is drawn, presses 終了 with the mouse and checks
# that the program ends with status 0.
#
#   run_program_test.sh PROGRAM SCREEN_PROBE
set -euo pipefail
program=$1
probe=$2
source "$(dirname "$0")/x_session.sh"

start_drawn_drill "$program" "$probe"

title=$(xdotool getwindowname "$DRILL_WINDOW")
[[ $title == 百人一首 ]] || { echo "title is '$title'" >&2; exit 1; }
echo "ok: the window's title is $title"

grep -v '^place ' <<<"$REPORT"

end=$(centre_of "$REPORT" Command2)
press_end_button "$end" 30
[[ $DRILL_STATUS -eq 0 ]] || { echo "the program ended with status $DRILL_STATUS" >&2; exit 1; }
echo "ok: 終了 ends the program with status 0"
check_nothing_left
echo "1 passed, 0 failed"
