#!/usr/bin/env bash
# The real program with other Japanese faces than the IPA ones, each set
# (tests/harness/face_sets.txt) chosen by a fontconfig file of the test's own
# (FONTCONFIG_FILE): with only Noto CJK, only VL Gothic or only Takao Gothic
# it draws its window with Japanese glyphs and says nothing; with no Japanese face at all (only
# DejaVu) it says so in one line on stderr, naming the faces and the Debian
# packages, and still runs and ends normally.
#
# In a Japanese locale fontconfig gives many faces their Japanese names
# (IPAPMincho is "IPA P明朝"): each set, and the machine's own faces, are
# tried in the C locale and in ja_JP.UTF-8 (compiled into the runtime folder
# where the machine has not got it), and must be drawn in the same faces in
# both.
#
#   japanese_faces_test.sh PROGRAM SCREEN_PROBE
set -euo pipefail
program=$1
probe=$2
source "$(dirname "$0")/../harness/harness.sh"

start_x
fonts=$XDG_RUNTIME_DIR/fonts # removed with the runtime folder
# The sets are the tests' one table of them.
face_sets=()
while read -r faces folder; do
  fonts_conf "$faces" "$folder"
  face_sets+=("$faces")
done < <(face_sets)
[[ " ${face_sets[*]} " == *" none "* ]] || fail "the face sets have no set without Japanese faces"

locales=(C.UTF-8)
japanese=()
if locale -a | grep -qix 'ja_JP\.utf-\?8'; then
  locales+=(ja_JP.UTF-8)
elif mkdir "$XDG_RUNTIME_DIR/locale" && localedef -i ja_JP -f UTF-8 "$XDG_RUNTIME_DIR/locale/ja_JP.UTF-8" 2>/dev/null; then
  locales+=(ja_JP.UTF-8)
  japanese=(LOCPATH="$XDG_RUNTIME_DIR/locale")
else
  echo "skipped: the Japanese locale, which needs Debian's package locales"
fi

for faces in system "${face_sets[@]}"; do
  for lang in "${locales[@]}"; do
    echo "faces: $faces, locale: $lang"
    err=$fonts/$faces.$lang.err
    settings=(LC_ALL="$lang" QT_LOGGING_RULES=hyakunin.drill.fonts.debug=true)
    [[ $lang == C.UTF-8 ]] || settings+=("${japanese[@]}")
    if [[ $faces == system ]]; then
      start_drill env -u FONTCONFIG_FILE "${settings[@]}" "$program" 2>"$err"
    else
      start_drill env FONTCONFIG_FILE="$fonts/$faces.conf" "${settings[@]}" "$program" 2>"$err"
    fi
    wait_for_drill_window
    if [[ $faces != none ]]; then
      read_drawn_window "$probe"
      echo "$REPORT"
    fi # with no Japanese face there are no Japanese glyphs to find
    press_end_button 10
    [[ $DRILL_STATUS -eq 0 ]] || fail "the program ended with status $DRILL_STATUS"
    echo "ok: the program runs and ends with status 0"
    check_nothing_left

    # Beyond the faces it chose and their fit, asked for by the rule above.
    said=$(grep -Ev '^hyakunin\.drill\.fonts: .*( drawn in | stretch [0-9]+%)' "$err" || true)
    if [[ $faces != none ]]; then
      [[ -z $said ]] || fail "it says: $said"
      echo "ok: it says nothing"
    else
      echo "stderr: $said"
      [[ $(grep -c 'no Japanese font' <<<"$said") -eq 1 && $(wc -l <<<"$said") -eq 1 ]] ||
        fail "it does not say one line of the missing faces"
      for name in 'ＭＳ Ｐゴシック' 'ＭＳ Ｐ明朝' 'ＭＳ ゴシック' fonts-ipafont-gothic fonts-ipafont-mincho; do
        [[ $said == *"$name"* ]] || fail "the report does not name $name"
      done
      echo "ok: one line names the missing faces and their Debian packages"
    fi
    grep ' drawn in ' "$err" | sort >"$fonts/$faces.$lang.drawn" || true
    echo "drawn: $(paste -sd ';' "$fonts/$faces.$lang.drawn")"
  done
  if ((${#locales[@]} == 2)); then
    cmp -s "$fonts/$faces.C.UTF-8.drawn" "$fonts/$faces.ja_JP.UTF-8.drawn" ||
      fail "$faces: faces drawn in ja_JP.UTF-8 '$(paste -sd ';' "$fonts/$faces.ja_JP.UTF-8.drawn")', in C.UTF-8 '$(paste -sd ';' "$fonts/$faces.C.UTF-8.drawn")'"
    echo "ok: $faces: the same faces are drawn in both locales"
  fi
done
