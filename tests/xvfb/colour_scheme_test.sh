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
PROBE=$2
source "$(dirname "$0")/../harness/harness.sh"
source "$(dirname "$0")/colour_checks.sh"

start_x
settings=$XDG_RUNTIME_DIR/settings # removed with the runtime folder
mkdir -p "$settings/qt6ct"
sed 's/#ffffffff/#ffffff00/g' /usr/share/qt6ct/colors/darker.conf >"$settings/high-contrast.conf"
log=$settings/program.log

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
  read_drawn_window "$PROBE"
  read_text_areas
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
  report=$("$PROBE" "$DRILL_WINDOW" --contrast "${AREAS[@]}") || fail "$report"
  grep -E '^(contrast|back|ok|FAILED)' <<<"$report"
  back=$(awk '$1 == "back" && $2 == "Text1" { print $3 }' <<<"$report")
  [[ $back == "#3D3D3D" ]] || fail "the question box shows $back, not the scheme's #3D3D3D"
  echo "ok: the question box shows the scheme's field colour"
  end_the_drill
done

# Switches to SCHEME (a file, or empty for light) and waits for the program to
# have applied it and drawn the result: qt6ct's log names each reload, an
# AT-SPI read is answered only once the program's event loop has handled what
# the reload posted, and then the screen must show the same twice running
# (the last reading in SHOWN).
switch_to() {
  local reloads
  reloads=$(grep -c 'updating settings' "$log" || true)
  use_scheme "$1"
  reloaded() { (($(grep -c 'updating settings' "$log" || true) > reloads)); }
  poll 30 reloaded || fail "qt6ct did not reload"
  read_drill --timeout 30 frame
  wait_until_settled "$(colours)"
}

echo "switching schemes while the drill runs"
use_scheme ""
run_under_qt6ct
FIRST=$(colours)
FIRST_PICTURE=$settings/first.png
"$PROBE" "$DRILL_WINDOW" --save "$FIRST_PICTURE" >/dev/null
check_colours "$FIRST" light
for step in "dark:/usr/share/qt6ct/colors/darker.conf" "light again:" "light once more:"; do
  name=${step%%:*}
  switch_to "${step#*:}"
  check_colours "$SHOWN" "$name"
  if [[ $name == dark ]]; then
    back=$(awk '$1 == "Text1" { print $2 }' <<<"$SHOWN")
    [[ $back == "#3D3D3D" ]] || fail "the question box shows $back under dark, not #3D3D3D"
  else
    check_as_at_start "$SHOWN" "$name"
  fi
done
end_the_drill
