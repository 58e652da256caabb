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

start_x
start_drill "$program"
wait_for_drill_window

title=$(xdotool getwindowname "$DRILL_WINDOW")
[[ $title == 百人一首 ]] || { echo "title is '$title'" >&2; exit 1; }
echo "ok: the window's title is $title"

report=$("$probe" "$DRILL_WINDOW") || { grep -v '^place ' <<<"$report"; exit 1; }
grep -v '^place ' <<<"$report"

press_end_button "$(centre_of "$report" Command2)" 10
[[ $DRILL_STATUS -eq 0 ]] || { echo "the program ended with status $DRILL_STATUS" >&2; exit 1; }
echo "ok: 終了 ends the program with status 0"
echo "1 passed, 0 failed"
