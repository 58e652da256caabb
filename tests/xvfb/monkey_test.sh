#!/usr/bin/env bash
# A monkey on the real program: thousands of random user actions sent through
# the X server (clicks anywhere in the window, on the choices, the next button
# and the menus; Tab, Enter, Escape, typing; opening and closing the
# explanation window; resizing), from a seeded generator. Afterwards the
# program must be alive with both counts still numbers, and end with status 0
# through the end menu. The end button and the end menu are left alone until
# then.
#
#   monkey_test.sh PROGRAM SCREEN_PROBE [ACTIONS]
# The seed is DRILL_TEST_SEED, or a fresh one; it is printed at the start and
# on failure, and the same seed sends the same actions.
set -euo pipefail
program=$1
probe=$2
actions=${3:-3000}
source "$(dirname "$0")/../harness/harness.sh"

# A failure names the action it came at; the harness names the seed.
say_action() { echo "at action ${action:-0} of $actions"; }
FAIL_HOOKS+=(say_action)

seed_random
start_drawn_drill "$program" "$probe"

# Places on the screen, as a screen reader reads them; the window has no
# frame of a window manager, so they hold whatever its size.
read -r client_left client_top client_width client_height < <(place_of "" frame filler)
read -r end_left end_top end_width end_height < <(place_of 終了 frame "push button")
read -r next_x next_y < <(centre_of 次へ frame "push button")
read -r menu_x menu_y < <(centre_of 説明 frame "menu item")
read -r _ _ window_width window_height < <(place_of 百人一首 frame frame)
choices=()
for slot in １ ２ ３ ４ ５ ６ ７ ８ ９ １０; do
  choices+=("$(place_of "選択肢$slot" frame text)")
done
# The menu's item and the explanation window's button show only when open:
# open both once to learn where they are.
choose_menu_item 説明
item=$(centre_of 説明 frame "menu item")
read -r item_x item_y <<<"$item"
read_drill --timeout 30 dialog
read -r dialog_left dialog_top _ _ < <(place_of 説明 dialog dialog)
read -r understood_x understood_y < <(centre_of 分かりました dialog)
understood_x=$((understood_x - dialog_left)) understood_y=$((understood_y - dialog_top))
click_on 分かりました dialog
read_drill --timeout 30 '!dialog'

# The explanation window's X window, if it is open (one look, no wait).
explanation_window() { x_window_of_drill DIALOG 0 2>/dev/null || true; }

# A point in the client area, away from the end button, into X and Y.
random_point() {
  while :; do
    random_below "$client_width"
    X=$((client_left + PICK))
    random_below "$client_height"
    Y=$((client_top + PICK))
    if ((X < end_left - 10 || X > end_left + end_width + 10 || Y < end_top - 10 || Y > end_top + end_height + 10)); then
      return
    fi
  done
}

# A point inside a random choice box, into X and Y.
choice_point() {
  local left top width height
  random_below 10
  read -r left top width height <<<"${choices[PICK]}"
  random_below $((width - 8))
  X=$((left + 4 + PICK))
  random_below $((height - 6))
  Y=$((top + 3 + PICK))
}

echo "$actions actions"
closed=0
# Every pick is made whatever the program shows, so that the same seed sends
# the same actions.
for ((action = 1; action <= actions; action++)); do
  kill -0 "$DRILL_PID" 2>/dev/null || fail "the program is gone"
  random_below 100
  roll=$PICK
  if ((roll < 35)); then
    choice_point
    click_at "$X" "$Y"
  elif ((roll < 45)); then
    click_at "$next_x" "$next_y" # 次へ
  elif ((roll < 57)); then
    random_point
    random_below 3
    click_at "$X" "$Y" $((1 + PICK / 2)) # mostly the left button, sometimes the middle one
  elif ((roll < 62)); then
    choice_point
    xdotool mousemove "$X" "$Y" mousedown 1 mouseup 1 mousedown 1 mouseup 1 # a double click
  elif ((roll < 67)); then
    random_below 4
    # shellcheck disable=SC2046 # one Tab a word
    xdotool key --delay 5 $(printf 'Tab %.0s' $(seq $((1 + PICK))))
  elif ((roll < 72)); then
    xdotool key Return
  elif ((roll < 77)); then
    xdotool key Escape
  elif ((roll < 82)); then
    random_below 1000
    xdotool type --delay 5 "monkey$PICK"
  elif ((roll < 88)); then
    click_at "$menu_x" "$menu_y" # the menu 説明
    click_at "$item_x" "$item_y" # its item, which opens the explanation window
  elif ((roll < 95)); then
    random_below 2
    how=$PICK
    dialog=$(explanation_window)
    # On a busy machine an earlier close may still be on its way: the window
    # found here can be gone before xdotool reaches it, and that is no fault.
    if [[ -n $dialog ]]; then
      closed=$((closed + 1))
      if ((how == 0)); then
        xdotool mousemove --window "$dialog" "$understood_x" "$understood_y" mousedown 1 mouseup 1 2>/dev/null || true # 分かりました
      else
        xdotool mousemove --window "$dialog" 60 60 key space 2>/dev/null || true # its button has the focus
      fi
    fi
  else
    random_below 600
    width=$((200 + PICK))
    random_below 450
    xdotool windowsize "$DRILL_WINDOW" "$width" $((150 + PICK))
  fi
done

# Back to a settled window: no menu or explanation open, the designed size,
# a fresh question; waited for as a screen reader sees it.
xdotool key Escape Escape # closes a menu left open; nothing else reacts to Escape
for ((tries = 0; ; tries++)); do
  dialog=$(explanation_window)
  [[ -z $dialog ]] && break
  ((tries < 100)) || fail "the explanation window does not close"
  xdotool mousemove --window "$dialog" "$understood_x" "$understood_y" mousedown 1 mouseup 1 2>/dev/null || true
  read_drill --timeout 2 '!dialog' || true
done
xdotool windowsize "$DRILL_WINDOW" "$window_width" "$window_height"
read_drill --timeout 30 '!dialog' "frame:終了@push button+showing" || fail "the window does not settle"
asked=$(value_of 問題 frame text)
click_at "$next_x" "$next_y"
read_drill --timeout 30 "frame:判定=" "frame:問題@text!=$asked" || fail "次へ does not show a fresh question"
right=$(count_of 正解数) wrong=$(count_of 間違い数)
[[ $right =~ ^[0-9]+$ && $wrong =~ ^[0-9]+$ ]] || fail "the counts read '$right' and '$wrong'"
echo "after $actions actions (digest of their picks: $RANDOM_DIGEST), $closed of them closing the explanation window: right=$right wrong=$wrong"
# The explanation window opens through its menu; a monkey that never met it
# has not tried it.
((closed > 0)) || fail "the explanation window never opened"

choose_menu_item 終了
wait_for_drill_end 30 || fail "the end menu did not end the program"
((DRILL_STATUS == 0)) || fail "the program ended with status $DRILL_STATUS"
echo "ok: the end menu ends the program with status 0"
check_nothing_left
