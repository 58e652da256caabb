#!/usr/bin/env bash
# Long use through the real X server: QUESTIONS questions answered with
# seeded clicks, and every QUESTIONS/OPENINGS questions the explanation
# window opened from its menu and closed with its button. Prints the
# program's resident memory after the first question and along the way, and
# fails if at the end it is more than 5 % above the first figure.
#
#   soak_test.sh PROGRAM SCREEN_PROBE [SEED] [QUESTIONS] [OPENINGS]
set -euo pipefail
program=$1
probe=$2
seed=${3:-20261213}
questions=${4:-2000}
openings=${5:-400}
source "$(dirname "$0")/x_session.sh"

fail() {
  echo "FAILED (seed $seed): $*" >&2
  exit 1
}

start_drawn_drill "$program" "$probe"
drill=$(drill_program_pid)

place=$(place_of "$REPORT" ClientArea)
read -r _ menu _ _ <<<"$place"
next_button=$(centre_of "$REPORT" Command1)
understood=$(centre_of "$REPORT" hsetsumei.Command1)
choices=()
for slot in {1..10}; do
  choices+=("$(centre_of "$REPORT" "Text$((slot + 2))")")
done

RANDOM=$seed
# Mouse moves and clicks for one question: a choice, then 次へ. Press and
# release: xdotool's own click command waits 100 ms for nothing.
question_clicks() {
  local choice=${choices[RANDOM % 10]}
  echo mousemove --window "$DRILL_WINDOW" "${choice%,*}" "${choice#*,}" mousedown 1 mouseup 1 \
    mousemove --window "$DRILL_WINDOW" "${next_button%,*}" "${next_button#*,}" mousedown 1 mouseup 1
}

# Kibibytes resident: the whole program, and its heap mapping.
resident() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$drill/status"
}
heap() {
  awk '/\[heap\]/ { inheap = 1; next } /^[0-9a-f]+-/ { inheap = 0 } inheap && /^Rss:/ { print $2 }' "/proc/$drill/smaps"
}
# What the resident figure is made of: the heap mapping, all anonymous memory,
# and the pages of mapped files (libraries, fonts) read so far.
parts() {
  echo "heap $(heap) KiB, anonymous $(awk '/^RssAnon:/ { print $2 }' "/proc/$drill/status") KiB," \
    "files $(awk '/^RssFile:/ { print $2 }' "/proc/$drill/status") KiB"
}

visible_explanation() {
  xdotool search --onlyvisible --name '^説明$' 2>/dev/null || true
}

# Waits up to SECONDS for the explanation window to be open (shown: true) or
# gone (false); xdotool's own --sync looks only every half second.
wait_for_explanation() {
  local shown=$1 seconds=$2 started=$SECONDS
  while :; do
    dialog=$(visible_explanation)
    dialog=${dialog%%$'\n'*}
    if [[ $shown == true && -n $dialog || $shown == false && -z $dialog ]]; then
      return 0
    fi
    ((SECONDS - started < seconds)) || return 1
    sleep 0.02
  done
}

# Opens the explanation window from its menu (again, should a click reach the
# menu before it has opened) and closes it with 分かりました; returns once it
# is gone. Every event sent before has then been handled.
open_and_close_explanation() {
  local tries
  for ((tries = 0; ; tries++)); do
    xdotool mousemove --window "$DRILL_WINDOW" 20 $((menu / 2)) mousedown 1 mouseup 1 \
      mousemove --window "$DRILL_WINDOW" 30 $((menu + menu / 2 + 3)) mousedown 1 mouseup 1
    wait_for_explanation true 10 && break
    ((tries < 10)) || fail "the explanation window does not open"
    xdotool key Escape # a menu left open
  done
  for ((tries = 0; ; tries++)); do
    xdotool mousemove --window "$dialog" "${understood%,*}" "${understood#*,}" mousedown 1 mouseup 1
    wait_for_explanation false 10 && return 0
    ((tries < 10)) || fail "the explanation window does not close"
  done
}

# The first question, left by 次へ: it counts as wrong.
xdotool mousemove --window "$DRILL_WINDOW" "${next_button%,*}" "${next_button#*,}" click 1
for ((tries = 0; ; tries++)); do
  counts=$("$probe" "$DRILL_WINDOW" --counts 2>&1) || counts=
  [[ $counts =~ right=([0-9]+)\ wrong=([0-9]+) ]] && ((BASH_REMATCH[1] + BASH_REMATCH[2] == 1)) && break
  ((tries < 120)) || fail "the first question does not show in the counts: $counts"
  sleep 0.5
done
first=$(resident)
echo "after the first question: resident $first KiB ($(parts))"

per_opening=$((questions / openings))
asked=1
for ((opened = 1; opened <= openings; opened++)); do
  batch=()
  for ((i = 0; i < per_opening && asked < questions; i++, asked++)); do
    # shellcheck disable=SC2207
    batch+=($(question_clicks))
  done
  ((${#batch[@]} == 0)) || xdotool "${batch[@]}"
  open_and_close_explanation
  kill -0 "$DRILL_PID" 2>/dev/null || fail "the program is gone"
  case $opened in
    10 | 50 | 100 | 200 | "$openings")
      echo "after $asked questions and $opened openings: resident $(resident) KiB ($(parts))"
      ;;
  esac
done

last=$(resident)
growth=$(awk -v a="$first" -v b="$last" 'BEGIN { printf "%+.1f", (b - a) * 100 / a }')
echo "resident memory: $first KiB after the first question, $last KiB after $asked questions and $openings openings ($growth %)"

end=$(centre_of "$REPORT" Command2)
press_end_button "$end" 60
((DRILL_STATUS == 0)) || fail "the program ended with status $DRILL_STATUS"
check_nothing_left
((last * 100 <= first * 105)) || fail "resident memory grew by more than 5 %"
echo "1 passed, 0 failed"
