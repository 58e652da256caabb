#!/usr/bin/env bash
# Starts the real program on a real X server, as a user would, checks from a
# screenshot that its window is drawn and over AT-SPI that it shows its first
# question, presses 終了 with the mouse and checks that the program ends with
# status 0. Passes in any locale: nothing is found by a title in WM_NAME.
#
#   run_program_test.sh PROGRAM SCREEN_PROBE
set -euo pipefail
program=$1
probe=$2
source "$(dirname "$0")/../harness/harness.sh"

start_drawn_drill "$program" "$probe"
echo "$REPORT"

title=$(value_of 百人一首 frame frame)
[[ $title == 百人一首 ]] || fail "the window's title is '$title'"
echo "ok: the window's title is $title"
read_drill --timeout 30 "frame:正解数=正解 0" "frame:間違い数=間違い 0" "frame:判定=" "frame:問題@text!=" \
  || fail "the first question is not shown with both counts at 0"
echo "ok: a screen reader reads the first question, '$(value_of 問題 frame text)', and both counts at 0"
for slot in １ ２ ３ ４ ５ ６ ７ ８ ９ １０; do
  [[ $(value_of "選択肢$slot" frame text) == *"$slot－"* ]] || fail "choice $slot reads '$(value_of "選択肢$slot" frame text)'"
done
echo "ok: the ten choices read with their numbers"

press_end_button 30
[[ $DRILL_STATUS -eq 0 ]] || fail "the program ended with status $DRILL_STATUS"
echo "ok: 終了 ends the program with status 0"
check_nothing_left
