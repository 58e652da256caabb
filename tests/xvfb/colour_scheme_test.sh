#!/usr/bin/env bash
# The drill under real colour schemes, set as a desktop sets them: qt6ct
# through QT_QPA_PLATFORMTHEME=qt6ct, from a settings folder of the test's own.
#
# First, started under qt6ct's "darker" scheme and under a high-contrast one
# (yellow texts) made from it: on the screen, every text drawn on a fixed back
# colour still stands out from it by 4.5:1 or more, measured where the text is
# (never on a box's frame line), and the question box takes the scheme's
# colours.
#
# Then the scheme switched while the drill runs, as a user does it in qt6ct:
# from the light scheme to "darker", back to light, and to light once more.
# qt6ct sees its settings change, and sets the new palette on the program and
# on every one of its widgets. After each switch, every control's colours are
# read off the screen: the designed back colours are there, every text reads
# on its back colour, and back in the light scheme the window shows exactly
# what it showed at the start.
#
#   colour_scheme_test.sh PROGRAM SCREEN_PROBE
set -euo pipefail
program=$1
probe=$2
source "$(dirname "$0")/../harness/harness.sh"

start_x
settings=$XDG_RUNTIME_DIR/settings # removed with the runtime folder
mkdir -p "$settings/qt6ct"
sed 's/#ffffffff/#ffffff00/g' /usr/share/qt6ct/colors/darker.conf >"$settings/high-contrast.conf"
log=$settings/program.log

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

# Writes qt6ct's settings: a scheme file, or none for the style's own light
# palette. A new file moved into place, as editors and qt6ct itself save: qt6ct
# watches its folder.
use_scheme() {
  local file=$settings/qt6ct/qt6ct.conf.new
  if [[ -n $1 ]]; then
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\n' "$1" >"$file"
  else
    printf '[Appearance]\ncustom_palette=false\n' >"$file"
  fi
  mv "$file" "$settings/qt6ct/qt6ct.conf"
}

# Starts the drill under qt6ct, waits for its window to be drawn, and keeps
# the text areas of its text boxes in AREAS.
run_under_qt6ct() {
  start_drill env QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$settings" QT_LOGGING_RULES=qt6ct.debug=true \
    "$program" 2>"$log"
  wait_for_drill_window
  read_drawn_window "$probe"
  mapfile -t AREAS < <(text_areas)
  ((${#AREAS[@]} == 11)) || fail "the text boxes tell not all their text places"
}

end_the_drill() {
  press_end_button 10
  [[ $DRILL_STATUS -eq 0 ]] || fail "the program ended with status $DRILL_STATUS"
  check_nothing_left
}

for scheme in /usr/share/qt6ct/colors/darker.conf "$settings/high-contrast.conf"; do
  use_scheme "$scheme"
  echo "scheme $(basename "$scheme" .conf)"
  run_under_qt6ct
  report=$("$probe" "$DRILL_WINDOW" --contrast "${AREAS[@]}") || fail "$report"
  grep -E '^(contrast|back|ok|FAILED)' <<<"$report"
  back=$(awk '$1 == "back" && $2 == "Text1" { print $3 }' <<<"$report")
  [[ $back == "#3D3D3D" ]] || fail "the question box shows $back, not the scheme's #3D3D3D"
  echo "ok: the question box shows the scheme's field colour"
  end_the_drill
done

# The colours of every control as the screen shows them ("NAME back ink
# contrast" lines).
colours() {
  local report
  report=$("$probe" "$DRILL_WINDOW" --colours "${AREAS[@]}") || {
    echo "FAILED: the window is not drawn as designed:" >&2
    grep -E '^(FAILED|colours)' <<<"$report" >&2
    return 1
  }
  awk '$1 == "colours" { print $2, $4, $6, $8 }' <<<"$report"
}

# Switches to SCHEME (a file, or empty for light) and waits for the program to
# have applied it and drawn the result: qt6ct's log names each reload, an
# AT-SPI read is answered only once the program's event loop has handled what
# the reload posted, and then the screen must show the same twice running.
switch_to() {
  local reloads before now
  reloads=$(grep -c 'updating settings' "$log" || true)
  use_scheme "$1"
  reloaded() { (($(grep -c 'updating settings' "$log" || true) > reloads)); }
  poll 30 reloaded || fail "qt6ct did not reload"
  read_drill --timeout 30 frame
  before=$(colours)
  # The screen read twice running, a moment apart.
  settled() {
    sleep 0.2
    now=$(colours)
    [[ $now == "$before" ]] && return 0
    before=$now
    return 1
  }
  poll 20 settled || fail "the window did not settle after the switch"
}

# Designed back colours that no scheme changes, and the texts of the scheme
# on them, which must read.
fixed_backs='Label1=#80FFFF Label2=#FFE0C0 Label3=#FFE0C0 Label4=#FFE0C0 Label5=#FFE0C0 Label6=#FFFFFF Label7=#FFFFFF Label8=#FFFFFF'
for slot in {3..12}; do fixed_backs+=" Text$slot=#E0E0E0"; done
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

echo "switching schemes while the drill runs"
use_scheme ""
run_under_qt6ct
first=$(colours)
first_picture=$settings/first.png
"$probe" "$DRILL_WINDOW" --save "$first_picture" >/dev/null
check_colours "$first" light
for step in "dark:/usr/share/qt6ct/colors/darker.conf" "light again:" "light once more:"; do
  name=${step%%:*}
  switch_to "${step#*:}"
  shown=$(colours)
  check_colours "$shown" "$name"
  if [[ $name == dark ]]; then
    back=$(awk '$1 == "Text1" { print $2 }' <<<"$shown")
    [[ $back == "#3D3D3D" ]] || fail "the question box shows $back under dark, not #3D3D3D"
  else
    if [[ $shown != "$first" ]]; then
      diff <(echo "$first") <(echo "$shown") >&2 || true
      fail "under $name the controls do not show what they showed at the start"
    fi
    "$probe" "$DRILL_WINDOW" --save "$settings/now.png" >/dev/null
    cmp -s "$first_picture" "$settings/now.png" || fail "under $name the window is not drawn as at the start"
    echo "ok: under $name the window is drawn exactly as at the start"
  fi
done
end_the_drill
