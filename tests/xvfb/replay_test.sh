#!/usr/bin/env bash
# One seed replays a whole run, the program's own draws included: the program
# started twice with one seed (DRILL_TEST_SEED, or a fresh one, printed), each
# time answering QUESTIONS questions with the seed's clicks, must ask the same
# first question and end with the same counts.
#
#   replay_test.sh PROGRAM SCREEN_PROBE [QUESTIONS]
set -euo pipefail
program=$1
probe=$2
questions=${3:-20}
source "$(dirname "$0")/../harness/harness.sh"

DRILL_TEST_SEED=${DRILL_TEST_SEED:-$((SRANDOM % 1000000000))}
start_x

# One run: the first question and the counts at the end into FACTS (not in
# a subshell: the program it starts must stay known to the harness).
run() {
  local choices=() slot next right wrong asked
  seed_random >/dev/null
  start_drill "$program"
  wait_for_drill_window
  read_drawn_window "$probe"
  read_drill --timeout 30 "frame:問題@text!="
  FACTS="first question: $(value_of 問題 frame text)"
  next=$(centre_of 次へ frame "push button")
  for slot in １ ２ ３ ４ ５ ６ ７ ８ ９ １０; do
    choices+=("$(centre_of "選択肢$slot" frame text)")
  done
  # A choice, then 次へ, each waited for: the click leaves a caption in the
  # feedback line, 次へ empties it.
  for ((asked = 0; asked < questions; asked++)); do
    random_below 10
    # shellcheck disable=SC2086 # "x y"
    click_at ${choices[PICK]}
    read_drill --timeout 30 "frame:判定!=" || fail "question $((asked + 1)): the click on choice $((PICK + 1)) is not judged"
    # shellcheck disable=SC2086
    click_at $next
    read_drill --timeout 30 "frame:判定=" || fail "question $((asked + 1)): 次へ does not move on"
  done
  right=$(count_of 正解数) wrong=$(count_of 間違い数)
  FACTS+=", last question: $(value_of 問題 frame text)"
  FACTS+=", counts: right $right, wrong $wrong (digest of the picks: $RANDOM_DIGEST)"
  press_end_button 30
  ((DRILL_STATUS == 0)) || fail "the program ended with status $DRILL_STATUS"
}

echo "seed $DRILL_TEST_SEED"
run
first=$FACTS
echo "first run: $first"
run
second=$FACTS
echo "second run: $second"
[[ $first == "$second" ]] || fail "one seed gave two different runs"
echo "ok: one seed gives the same questions and the same counts"
