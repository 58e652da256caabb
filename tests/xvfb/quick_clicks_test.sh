#!/usr/bin/env bash
# Clicks in quick succession on the real program through the X server: the
# same choice box clicked three times within the double-click interval is
# three clicks. On a wrong box the third one reveals the answer and adds to the
# wrong count; on the right box the first one is judged and the box, locked,
# takes the other two without a count. Counts and texts are read over AT-SPI,
# and only once the program has handled every click: 次へ, pressed after
# them, has emptied the feedback line and shown the next question.
#
#   quick_clicks_test.sh PROGRAM SCREEN_PROBE
set -euo pipefail
program=$1
probe=$2
source "$(dirname "$0")/../harness/harness.sh"

start_drawn_drill "$program" "$probe"
read_drill --timeout 30 "frame:正解数!=" "frame:間違い数!="

# Slot 1 holds the right verse one question in ten; then try the next question.
for question in $(seq 10); do
  right=$(count_of 正解数) wrong=$(count_of 間違い数) asked=$(value_of 問題 frame text)
  # shellcheck disable=SC2046
  xdotool mousemove $(centre_of 選択肢１ frame text) click --repeat 3 --delay 50 1
  # What the clicks said, once said: then the counts as they stand after all three.
  read_drill --timeout 30 "frame:判定!=" || fail "three clicks on slot 1 left the feedback line empty"
  feedback=$(value_of 判定)
  click_on 次へ frame "push button"
  read_drill --timeout 30 "frame:判定=" "frame:問題@text!=$asked" || fail "次へ did not move on to the next question"
  after="$(count_of 正解数) $(count_of 間違い数)"
  if [[ $feedback != 正解です ]]; then
    [[ $after == "$right $((wrong + 1))" ]] ||
      fail "three quick clicks on a wrong box ('$feedback') changed the counts from '$right $wrong' to '$after'"
    echo "ok: three quick clicks on a wrong box reveal the answer: '$feedback' (question $question; right wrong: $after)"
    press_end_button 10
    ((DRILL_STATUS == 0)) || fail "the program ended with status $DRILL_STATUS"
    check_nothing_left
    exit 0
  fi
  [[ $after == "$((right + 1)) $wrong" ]] ||
    fail "three quick clicks on the right box changed the counts from '$right $wrong' to '$after'"
  echo "ok: slot 1 was right in question $question; the locked box took two more clicks without a count"
done
fail "slot 1 was the right one in ten questions in a row"
