#!/usr/bin/env bash
# A monkey on the real program: thousands of random user actions sent through
# the X server (clicks anywhere in the window, on the choices, the next button
# and the menus; Tab, Enter, Escape, typing; opening and closing the
# explanation window; resizing), from a seeded generator. Afterwards the
# program must be alive with both counts still numbers, and end with status 0
# through the end menu. The end button and the end menu are left alone until
# then.
#
#   monkey_test.sh PROGRAM SCREEN_PROBE [SEED] [ACTIONS]
set -euo pipefail
program=$1
probe=$2
seed=${3:-20261213}
actions=${4:-3000}
source "$(dirname "$0")/x_session.sh"

fail() {
  echo "FAILED (seed $seed, action ${action:-0}): $*" >&2
  exit 1
}

start_drawn_drill "$program" "$probe"
report=$REPORT

# Places in window pixels, as the probe reads them from the windows' designs.
# The menu bar is MENU pixels high; the client area lies below it.
place=$(place_of "$report" ClientArea)
read -r _ menu client_width client_height <<<"$place"
place=$(place_of "$report" Command2)
read -r end_left end_top end_width end_height <<<"$place"
next_button=$(centre_of "$report" Command1)
understood=$(centre_of "$report" hsetsumei.Command1)

RANDOM=$seed
pick() { echo $((RANDOM % $1)); }

explanation_window() {
  xdotool search --onlyvisible --name '^説明$' 2>/dev/null | head -n1 || true
}

# A point in the client area, away from the end button.
random_point() {
  local x y
  while :; do
    x=$(pick "$client_width")
    y=$((menu + $(pick "$client_height")))
    if ((x < end_left - 10 || x > end_left + end_width + 10 || y < end_top - 10 || y > end_top + end_height + 10)); then
      echo "$x $y"
      return
    fi
  done
}

# A point inside the choice box of slot 1..10, the box Text(slot + 2).
choice_point() {
  local left top width height
  read -r left top width height < <(place_of "$report" "Text$(($1 + 2))")
  echo $((left + 4 + $(pick $((width - 8))))) $((top + 3 + $(pick $((height - 6)))))
}

# Press and release: xdotool's own click command waits 100 ms for nothing.
click_at() { xdotool mousemove --window "$DRILL_WINDOW" "$1" "$2" mousedown "${3:-1}" mouseup "${3:-1}"; }

echo "seed $seed, $actions actions"
closed=0
for ((action = 1; action <= actions; action++)); do
  kill -0 "$DRILL_PID" 2>/dev/null || fail "the program is gone"
  roll=$(pick 100)
  if ((roll < 35)); then
    read -r x y < <(choice_point $((1 + $(pick 10))))
    click_at "$x" "$y"
  elif ((roll < 45)); then
    click_at "${next_button%,*}" "${next_button#*,}" # 次へ
  elif ((roll < 57)); then
    read -r x y < <(random_point)
    click_at "$x" "$y" $((1 + $(pick 3) / 2)) # mostly the left button, sometimes the middle one
  elif ((roll < 62)); then
    read -r x y < <(choice_point $((1 + $(pick 10))))
    xdotool mousemove --window "$DRILL_WINDOW" "$x" "$y" mousedown 1 mouseup 1 mousedown 1 mouseup 1 # a double click
  elif ((roll < 67)); then
    xdotool key --delay 5 $(printf 'Tab %.0s' $(seq $((1 + $(pick 4)))))
  elif ((roll < 72)); then
    xdotool key Return
  elif ((roll < 77)); then
    xdotool key Escape
  elif ((roll < 82)); then
    xdotool type --delay 5 "$(printf 'monkey%d' "$(pick 1000)")"
  elif ((roll < 88)); then
    click_at 20 $((menu / 2))          # the menu 説明
    click_at 30 $((menu + menu / 2 + 3)) # its item, which opens the explanation window
  elif ((roll < 95)); then
    dialog=$(explanation_window)
    # On a busy machine an earlier close may still be on its way: the window
    # found here can be gone before xdotool reaches it, and that is no fault.
    if [[ -n $dialog ]]; then
      closed=$((closed + 1))
      if (($(pick 2) == 0)); then
        xdotool mousemove --window "$dialog" "${understood%,*}" "${understood#*,}" mousedown 1 mouseup 1 2>/dev/null || true # 分かりました
      else
        xdotool mousemove --window "$dialog" 60 60 key space 2>/dev/null || true # its button has the focus
      fi
    fi
  else
    xdotool windowsize "$DRILL_WINDOW" $((200 + $(pick 600))) $((150 + $(pick 450)))
  fi
done

# Back to a settled window: no menu or explanation open, the designed size,
# a fresh question.
xdotool key Escape Escape # closes a menu left open; nothing else reacts to Escape
for ((tries = 0; ; tries++)); do
  dialog=$(explanation_window)
  [[ -z $dialog ]] && break
  ((tries < 100)) || fail "the explanation window does not close"
  xdotool mousemove --window "$dialog" "${understood%,*}" "${understood#*,}" mousedown 1 mouseup 1 2>/dev/null || true
  sleep 0.2
done
xdotool windowsize "$DRILL_WINDOW" "$client_width" $((client_height + menu))
# A fresh question replaces whatever was typed into the boxes, so the probe
# sees a verse in the question box again.
click_at "${next_button%,*}" "${next_button#*,}"
for ((tries = 0; ; tries++)); do
  kill -0 "$DRILL_PID" 2>/dev/null || fail "the program is gone"
  counts=$("$probe" "$DRILL_WINDOW" --counts 2>&1) && break
  ((tries < 60)) || fail "$counts"
  sleep 0.5
done
echo "after $actions actions, $closed of them closing the explanation window: $(grep '^right=' <<<"$counts")"
# The explanation window opens through its menu; a monkey that never met it
# has not tried it.
((closed > 0)) || fail "the explanation window never opened"

click_at 60 $((menu / 2))             # the menu 終了
click_at 70 $((menu + menu / 2 + 3))  # its item
wait_for_drill_end 30 || fail "the end menu did not end the program"
((DRILL_STATUS == 0)) || fail "the program ended with status $DRILL_STATUS"
echo "ok: the end menu ends the program with status 0"
check_nothing_left
echo "1 passed, 0 failed"
