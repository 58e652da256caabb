#!/usr/bin/env bash
# The real program with other Japanese faces than the IPA ones, each set
# chosen by a fontconfig file of the test's own (FONTCONFIG_FILE): with only
# Noto CJK, only VL Gothic or only Takao Gothic it draws its window with
# Japanese glyphs and says nothing; with no
# Japanese face at all (only DejaVu) it says so in one line on stderr, naming
# the faces and the Debian packages, and still runs and ends normally.
#
#   japanese_faces_test.sh PROGRAM SCREEN_PROBE
set -euo pipefail
program=$1
probe=$2
source "$(dirname "$0")/x_session.sh"

start_x
fonts=$XDG_RUNTIME_DIR/fonts # removed with the runtime folder
mkdir "$fonts"
write_fonts_conf() {
  printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n  <dir>%s</dir>\n  <cachedir>%s</cachedir>\n</fontconfig>\n' \
    "$2" "$fonts/cache" >"$fonts/$1.conf"
}
write_fonts_conf noto /usr/share/fonts/opentype/noto
write_fonts_conf vlgothic /usr/share/fonts/truetype/vlgothic
write_fonts_conf takao /usr/share/fonts/truetype/takao-gothic
write_fonts_conf none /usr/share/fonts/truetype/dejavu

for faces in noto vlgothic takao none; do
  echo "faces: $faces"
  start_drill env FONTCONFIG_FILE="$fonts/$faces.conf" "$program" 2>"$fonts/$faces.err"
  wait_for_drill_window
  if [[ $faces != none ]]; then
    read_drawn_window "$probe"
    echo "$REPORT"
  fi # with no Japanese face there are no Japanese glyphs to find
  press_end_button 10
  [[ $DRILL_STATUS -eq 0 ]] || { echo "FAILED: the program ended with status $DRILL_STATUS" >&2; exit 1; }
  echo "ok: the program runs and ends with status 0"
  check_nothing_left

  said=$(grep -c 'no Japanese font' "$fonts/$faces.err" || true)
  if [[ $faces != none ]]; then
    [[ $said -eq 0 ]] || { echo "FAILED: it reports missing faces although $faces is there" >&2; exit 1; }
    echo "ok: nothing is reported missing"
  else
    line=$(grep 'no Japanese font' "$fonts/$faces.err" || true)
    echo "stderr: $line"
    [[ $said -eq 1 ]] || { echo "FAILED: the missing faces are reported $said times" >&2; exit 1; }
    for name in 'ＭＳ Ｐゴシック' 'ＭＳ Ｐ明朝' 'ＭＳ ゴシック' fonts-ipafont-gothic fonts-ipafont-mincho; do
      [[ $line == *"$name"* ]] || { echo "FAILED: the report does not name $name" >&2; exit 1; }
    done
    echo "ok: one line names the missing faces and their Debian packages"
  fi
done
echo "1 passed, 0 failed"
