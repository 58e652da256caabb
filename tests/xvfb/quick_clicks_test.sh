#!/usr/bin/env bash
# Clicks in quick succession on the real program through the X server: the
# same choice box clicked three times within the double-click interval is
# three clicks. On a wrong box the third one reveals the answer and adds to the
# wrong count; on the right box the first one is judged and the box, locked,
# takes the other two without a sound. Counts are read off the screen.
#
#   quick_clicks_test.sh PROGRAM SCREEN_PROBE
set -euo pipefail
program=$1
probe=$2
source "$(dirname "$0")/x_session.sh"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

start_drawn_drill "$program" "$probe"
report=$REPORT
box=$(centre_of "$report" Text3) # slot 1
next_button=$(centre_of "$report" Command1)

# The two counts as the screen shows them: "right wrong".
counts() {
  local line
  line=$("$probe" "$DRILL_WINDOW" --counts 2>/dev/null | grep '^right=') || return 1
  sed -E 's/right=([0-9]+) wrong=([0-9]+)/\1 \2/' <<<"$line"
}

# Waits up to 20 s for the counts to differ from "right wrong" in $1.
changed_counts() {
  local now
  for _ in $(seq 100); do
    now=$(counts || true)
    [[ -n $now && $now != "$1" ]] && { echo "$now"; return; }
    sleep 0.2
  done
  echo "$1"
}

# Slot 1 holds the right verse one question in ten; then try the next question.
for question in $(seq 10); do
  before=$(counts) || fail "the counts cannot be read"
  read -r right wrong <<<"$before"
  xdotool mousemove --window "$DRILL_WINDOW" "${box%,*}" "${box#*,}" click --repeat 3 --delay 50 1
  after=$(changed_counts "$before")
  if [[ $after == "$right $((wrong + 1))" ]]; then
    sleep 0.5 # nothing more may follow
    [[ $(counts) == "$after" ]] || fail "after the reveal the counts moved on to $(counts)"
    echo "ok: three quick clicks on a wrong box reveal the answer (question $question; right wrong: $after)"
    press_end_button "$(centre_of "$report" Command2)" 10
    ((DRILL_STATUS == 0)) || fail "the program ended with status $DRILL_STATUS"
    check_nothing_left
    echo "1 passed, 0 failed"
    exit 0
  fi
  [[ $after == "$((right + 1)) $wrong" ]] \
    || fail "three quick clicks on slot 1 changed the counts from '$before' to '$after'"
  echo "ok: slot 1 was right in question $question; the locked box took two more clicks without a count"
  xdotool mousemove --window "$DRILL_WINDOW" "${next_button%,*}" "${next_button#*,}" click 1
  sleep 0.5
done
fail "slot 1 was the right one in ten questions in a row"
