#!/usr/bin/env bash
# Long use through the real X server: QUESTIONS questions answered with
# seeded clicks, and every QUESTIONS/OPENINGS questions the explanation
# window opened from its menu and closed with its button. Prints the
# program's resident memory after the first question and along the way, and
# fails if at the end it is more than 5 % above the first figure. The pages of
# the mapped face files are counted apart: they are read as glyphs are first
# drawn, up to the files' size, and the kernel may drop them at any time; a
# face as large as Noto CJK has most of its pages read only as the anthology's
# other verses come up.
#
#   soak_test.sh PROGRAM SCREEN_PROBE [QUESTIONS] [OPENINGS]
# The clicks' seed is DRILL_TEST_SEED, or a fresh one, printed at the start
# and on failure. JAPANESE_FACES names a set of faces of face_sets.txt to run
# with alone (Noto CJK's large faces are the most memory); unset, the
# machine's own.
set -euo pipefail
program=$1
probe=$2
questions=${3:-2000}
openings=${4:-400}
source "$(dirname "$0")/../harness/harness.sh"

faces=${JAPANESE_FACES:-}
if [[ -n $faces ]]; then
  folder=$(face_sets | awk -v faces="$faces" '$1 == faces { print $2 }')
  [[ -n $folder ]] || fail "no set of faces named $faces"
  fonts_conf "$faces" "$folder"
  export FONTCONFIG_FILE=$FONTS_CONF
  echo "faces: $faces alone"
fi

seed_random
start_drawn_drill "$program" "$probe"
drill=$DRILL_PID

read -r next_x next_y < <(centre_of 次へ frame "push button")
choices=()
for slot in １ ２ ３ ４ ５ ６ ７ ８ ９ １０; do
  choices+=("$(centre_of "選択肢$slot" frame text)")
done

# Appends to BATCH the mouse moves and clicks for one question: a choice, then
# 次へ. Press and release: xdotool's own click command waits 100 ms for nothing.
add_question_clicks() {
  random_below 10
  # shellcheck disable=SC2206
  BATCH+=(mousemove ${choices[PICK]} mousedown 1 mouseup 1 mousemove "$next_x" "$next_y" mousedown 1 mouseup 1)
}

# Kibibytes resident: the whole program, and its heap mapping.
resident() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$drill/status"
}
heap() {
  awk '/\[heap\]/ { inheap = 1; next } /^[0-9a-f]+-/ { inheap = 0 } inheap && /^Rss:/ { print $2 }' "/proc/$drill/smaps"
}
# Kibibytes resident of the mapped face files.
face_pages() {
  awk '/^[0-9a-f]+-/ { face = $NF ~ /\.(ttf|ttc|otf|otc)$/ } face && /^Rss:/ { sum += $2 } END { print sum + 0 }' \
    "/proc/$drill/smaps"
}
# What the resident figure is made of: the heap mapping, all anonymous memory,
# and the pages of mapped files (libraries, fonts) read so far, of them faces.
parts() {
  echo "heap $(heap) KiB, anonymous $(awk '/^RssAnon:/ { print $2 }' "/proc/$drill/status") KiB," \
    "files $(awk '/^RssFile:/ { print $2 }' "/proc/$drill/status") KiB, faces $(face_pages) KiB"
}
# Resident but for the face files' pages.
held() {
  echo $(($(resident) - $(face_pages)))
}

# Where the menu's item and the explanation window's button are, read over
# AT-SPI on a first opening; later openings wait for the windows on the X
# server (by class, process id and type), which is quicker to ask four
# hundred times.
read -r menu_x menu_y < <(centre_of 説明 frame "menu item")
choose_menu_item 説明
read -r item_x item_y < <(centre_of 説明 frame "menu item")
read_drill --timeout 30 dialog || fail "the explanation window does not open"
read -r dialog_left dialog_top _ _ < <(place_of 説明 dialog dialog)
read -r understood_x understood_y < <(centre_of 分かりました dialog)
understood_x=$((understood_x - dialog_left)) understood_y=$((understood_y - dialog_top))
click_on 分かりました dialog
read_drill --timeout 30 '!dialog' || fail "the explanation window does not close"

# Waits up to SECONDS for no shown explanation window, looking often: it is
# asked four hundred times.
no_dialog() { [[ -z $(x_window_of_drill DIALOG 0 2>/dev/null) ]]; }
wait_for_no_dialog() { POLL_INTERVAL=0.02 poll "$1" no_dialog; }

# Opens the explanation window from its menu and closes it with 分かりました;
# returns once it is gone. Every event sent before has then been handled.
open_and_close_explanation() {
  local dialog tries
  # The item's click may reach the menu before it has opened (the popup has no
  # class or process id on the X server to wait for): then try again.
  for ((tries = 0; ; tries++)); do
    click_at "$menu_x" "$menu_y"
    click_at "$item_x" "$item_y"
    dialog=$(x_window_of_drill DIALOG 10 2>/dev/null) && break
    ((tries < 10)) || fail "the explanation window does not open"
    xdotool key Escape # a menu left open
  done
  xdotool mousemove --window "$dialog" "$understood_x" "$understood_y" mousedown 1 mouseup 1
  wait_for_no_dialog 30 || fail "the explanation window does not close"
}

# The first question, left by 次へ: it counts as wrong.
click_at "$next_x" "$next_y"
read_drill --timeout 60 "frame:間違い数=間違い 1" || fail "the first question does not show in the counts"
first=$(held)
echo "after the first question: resident $(resident) KiB ($(parts))"

per_opening=$((questions / openings))
asked=1
for ((opened = 1; opened <= openings; opened++)); do
  BATCH=()
  for ((i = 0; i < per_opening && asked < questions; i++, asked++)); do
    add_question_clicks
  done
  ((${#BATCH[@]} == 0)) || xdotool "${BATCH[@]}"
  open_and_close_explanation
  kill -0 "$DRILL_PID" 2>/dev/null || fail "the program is gone"
  case $opened in
    10 | 50 | 100 | 200 | "$openings")
      echo "after $asked questions and $opened openings: resident $(resident) KiB ($(parts))"
      ;;
  esac
done

last=$(held)
growth=$(awk -v a="$first" -v b="$last" 'BEGIN { printf "%+.1f", (b - a) * 100 / a }')
echo "resident memory but the face files': $first KiB after the first question," \
  "$last KiB after $asked questions and $openings openings ($growth %)"

read_drill --timeout 30 frame || fail "the window cannot be read"
right=$(count_of 正解数) wrong=$(count_of 間違い数)
echo "counts after $asked questions: right $right, wrong $wrong (digest of the picks: $RANDOM_DIGEST)"
press_end_button 60
((DRILL_STATUS == 0)) || fail "the program ended with status $DRILL_STATUS"
check_nothing_left
((last * 100 <= first * 105)) || fail "resident memory (but the face files') grew by more than 5 %"
