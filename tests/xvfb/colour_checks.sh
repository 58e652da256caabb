# shellcheck shell=bash
# Reading every control's colours off the screen, for the tests that switch a
# colour scheme while the drill runs. Source it after the harness; PROBE names
# the screen probe.

# Where the text of each text box is drawn, in window pixels, as the probe
# takes it: "Text1=LEFT,TOP,WIDTH,HEIGHT" …. AT-SPI tells where the text
# stands on the screen; the area is kept inside the box's 2-pixel frame, so
# that a frame line is never taken for the text.
text_areas() {
  local boxes=(Text1=問題 Text3=選択肢１ Text4=選択肢２ Text5=選択肢３ Text6=選択肢４ Text7=選択肢５ Text8=選択肢６
    Text9=選択肢７ Text10=選択肢８ Text11=選択肢９ Text12=選択肢１０)
  local box name frame_left frame_top left top width height text_left text_top text_width text_height
  local area_left area_top area_right area_bottom
  read -r frame_left frame_top _ _ < <(place_of 百人一首 frame frame)
  for box in "${boxes[@]}"; do
    name=${box#*=}
    read -r left top width height < <(place_of "$name" frame text)
    read -r text_left text_top text_width text_height < <(text_place_of "$name" frame text)
    [[ -n $text_height ]] || { echo "$name tells no place of its text" >&2; return 1; }
    area_left=$((text_left > left + 2 ? text_left : left + 2))
    area_top=$((text_top > top + 2 ? text_top : top + 2))
    area_right=$((text_left + text_width < left + width - 2 ? text_left + text_width : left + width - 2))
    area_bottom=$((text_top + text_height < top + height - 2 ? text_top + text_height : top + height - 2))
    ((area_right - area_left >= 8 && area_bottom - area_top >= 8)) ||
      { echo "$name: its text ($text_left $text_top $text_width $text_height) is not inside its box" >&2; return 1; }
    echo "${box%=*}=$((area_left - frame_left)),$((area_top - frame_top)),$((area_right - area_left)),$((area_bottom - area_top))"
  done
}

# Keeps the text areas of the shown drill window in AREAS.
read_text_areas() {
  mapfile -t AREAS < <(text_areas)
  ((${#AREAS[@]} == 11)) || fail "the text boxes tell not all their text places"
}

# The colours of every control as the screen shows them ("NAME back ink
# contrast" lines).
colours() {
  local report
  report=$("$PROBE" "$DRILL_WINDOW" --colours "${AREAS[@]}") || {
    echo "FAILED: the window is not drawn as designed:" >&2
    grep -E '^(FAILED|colours)' <<<"$report" >&2
    return 1
  }
  awk '$1 == "colours" { print $2, $4, $6, $8 }' <<<"$report"
}

# Waits until the screen shows the same colours twice running, a moment
# apart, starting from BEFORE; the last reading in SHOWN.
wait_until_settled() {
  local before=$1
  settled() {
    sleep 0.2
    SHOWN=$(colours)
    [[ $SHOWN == "$before" ]] && return 0
    before=$SHOWN
    return 1
  }
  poll 20 settled || fail "the window did not settle after the switch"
}

# Designed back colours that no scheme changes, and the texts of the scheme
# on them, which must read.
fixed_backs='Label1=#80FFFF Label2=#FFE0C0 Label3=#FFE0C0 Label4=#FFE0C0 Label5=#FFE0C0 Label6=#FFFFFF Label7=#FFFFFF Label8=#FFFFFF'
for slot in {3..12}; do fixed_backs+=" Text$slot=#E0E0E0"; done
# check_colours SHOWN NAME: SHOWN as colours prints it, under the scheme NAME.
check_colours() {
  local shown=$1 name=$2 failed=0 control back
  for pair in $fixed_backs; do
    control=${pair%=*}
    back=$(awk -v c="$control" '$1 == c { print $2 }' <<<"$shown")
    [[ $back == "${pair#*=}" ]] || { echo "FAILED: under $name $control shows $back, not ${pair#*=}" >&2; failed=1; }
  done
  for control in Label2 Label3 Text3 Text4 Text5 Text6 Text7 Text8 Text9 Text10 Text11 Text12; do
    awk -v c="$control" -v s="$name" '$1 == c && $4 < 4.5 { print "FAILED: under " s " the text of " c " stands out only " $4 ":1"; bad = 1 } END { exit bad }' \
      <<<"$shown" >&2 || failed=1
  done
  awk -v s="$name" '{ line = line " " $1 "=" $4 } END { print "contrast under " s ":" line }' <<<"$shown"
  ((failed == 0)) || fail "under $name a designed colour is missing or a text does not read"
  echo "ok: under $name every designed back colour is there and every text of the scheme reads"
}

# Fails unless the window shows exactly FIRST (colours) and FIRST_PICTURE (a
# PNG the probe saved) again, back under the scheme NAME.
check_as_at_start() {
  local shown=$1 name=$2
  if [[ $shown != "$FIRST" ]]; then
    diff <(echo "$FIRST") <(echo "$shown") >&2 || true
    fail "under $name the controls do not show what they showed at the start"
  fi
  "$PROBE" "$DRILL_WINDOW" --save "$XDG_RUNTIME_DIR/now.png" >/dev/null
  cmp -s "$FIRST_PICTURE" "$XDG_RUNTIME_DIR/now.png" || fail "under $name the window is not drawn as at the start"
  echo "ok: under $name the window is drawn exactly as at the start"
}
