#!/usr/bin/env bash
# The drill under real dark colour schemes, set as a desktop sets them: qt6ct
# through QT_QPA_PLATFORMTHEME=qt6ct, from a settings folder of the test's own,
# with qt6ct's "darker" scheme and with a high-contrast one (yellow texts) made
# from it. On the screen, every text drawn on a fixed back colour still stands
# out from it by 4.5:1 or more, measured where the text is (never on a box's
# frame line), and the question box takes the scheme's colours. (A switch of
# scheme while the drill runs is tested in the window tests: qt6ct itself
# overwrites every control's colours when it reloads.)
#
#   colour_scheme_test.sh PROGRAM SCREEN_PROBE
set -euo pipefail
program=$1
probe=$2
source "$(dirname "$0")/x_session.sh"

start_x
settings=$XDG_RUNTIME_DIR/settings # removed with the runtime folder
mkdir -p "$settings/qt6ct"
sed 's/#ffffffff/#ffffff00/g' /usr/share/qt6ct/colors/darker.conf >"$settings/high-contrast.conf"

# Where the text of each choice box is drawn, in window pixels, as the probe
# takes it: "Text3=LEFT,TOP,WIDTH,HEIGHT" …. AT-SPI gives the box and the
# text's size; the text sits inside the frame, centred from top to bottom.
# (Qt 6.4 places a line edit's characters for AT-SPI from the box's top-left
# corner, on its frame: QAccessibleLineEdit::characterRect in
# src/widgets/accessible/simplewidgets.cpp adds neither the frame nor the
# vertical centring; so only the size is taken from there.)
text_areas() {
  local numbers=(０ １ ２ ３ ４ ５ ６ ７ ８ ９ １０) slot frame_left frame_top left top width height text_width text_height inset
  read -r frame_left frame_top _ _ < <(place_of 百人一首 frame frame)
  for slot in {1..10}; do
    read -r left top width height < <(place_of "選択肢${numbers[slot]}" frame text)
    read -r _ _ text_width text_height < <(text_place_of "選択肢${numbers[slot]}" frame text)
    [[ -n $text_height ]] || { echo "choice $slot tells no place of its text" >&2; return 1; }
    inset=$(((height - text_height) / 2))
    ((inset >= 2)) || { echo "choice $slot: its text of $text_height pixels fills its box of $height" >&2; return 1; }
    width=$((text_width < width - 2 * inset ? text_width : width - 2 * inset))
    echo "Text$((slot + 2))=$((left - frame_left + inset)),$((top - frame_top + inset)),$width,$text_height"
  done
}

for scheme in /usr/share/qt6ct/colors/darker.conf "$settings/high-contrast.conf"; do
  printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\n' "$scheme" >"$settings/qt6ct/qt6ct.conf"
  echo "scheme $(basename "$scheme" .conf)"
  start_drill env QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$settings" "$program"
  wait_for_drill_window
  read_drawn_window "$probe"
  mapfile -t areas < <(text_areas)
  ((${#areas[@]} == 10)) || exit 1
  report=$("$probe" "$DRILL_WINDOW" --contrast "${areas[@]}") || { echo "$report" >&2; exit 1; }
  grep -E '^(contrast|back|ok|FAILED)' <<<"$report"
  back=$(awk '$1 == "back" && $2 == "Text1" { print $3 }' <<<"$report")
  [[ $back == "#3D3D3D" ]] || { echo "FAILED: the question box shows $back, not the scheme's #3D3D3D" >&2; exit 1; }
  echo "ok: the question box shows the scheme's field colour"

  press_end_button 10
  [[ $DRILL_STATUS -eq 0 ]] || { echo "the program ended with status $DRILL_STATUS" >&2; exit 1; }
  check_nothing_left
done
echo "1 passed, 0 failed"
