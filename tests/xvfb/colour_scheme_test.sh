#!/usr/bin/env bash
# The drill under real dark colour schemes, set as a desktop sets them: qt6ct
# through QT_QPA_PLATFORMTHEME=qt6ct, from a settings folder of the test's own,
# with qt6ct's "darker" scheme and with a high-contrast one (yellow texts) made
# from it. On the screen, every text drawn on a fixed back colour still stands
# out from it by 4.5:1 or more, and the question box takes the scheme's
# colours. (A switch of scheme while the drill runs is tested in the window
# tests: qt6ct itself overwrites every control's colours when it reloads.)
#
#   colour_scheme_test.sh PROGRAM SCREEN_PROBE
set -euo pipefail
program=$1
probe=$2
source "$(dirname "$0")/x_session.sh"

settings=$(mktemp -d)
mkdir "$settings/qt6ct"
sed 's/#ffffffff/#ffffff00/g' /usr/share/qt6ct/colors/darker.conf >"$settings/high-contrast.conf"

start_x
trap 'stop_x; rm -rf "$settings"' EXIT

for scheme in /usr/share/qt6ct/colors/darker.conf "$settings/high-contrast.conf"; do
  printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\n' "$scheme" >"$settings/qt6ct/qt6ct.conf"
  echo "scheme $(basename "$scheme" .conf)"
  start_drill env QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$settings" "$program"
  wait_for_drill_window
  read_drawn_window "$probe"
  report=$("$probe" "$DRILL_WINDOW" --contrast) || { grep -v '^place ' <<<"$report" >&2; exit 1; }
  grep -E '^(contrast|back|ok|FAILED)' <<<"$report"
  back=$(awk '$1 == "back" && $2 == "Text1" { print $3 }' <<<"$report")
  [[ $back == "#3D3D3D" ]] || { echo "FAILED: the question box shows $back, not the scheme's #3D3D3D" >&2; exit 1; }
  echo "ok: the question box shows the scheme's field colour"

  press_end_button "$(centre_of "$report" Command2)" 10
  [[ $DRILL_STATUS -eq 0 ]] || { echo "the program ended with status $DRILL_STATUS" >&2; exit 1; }
  check_nothing_left
  xdotool mousemove 0 0 # the next run's click must move the mouse, or its wait for the move lasts
done
echo "1 passed, 0 failed"
