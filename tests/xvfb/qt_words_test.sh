#!/usr/bin/env bash
# Qt's own words in Japanese on a real X server, read as assistive technology
# reads them (AT-SPI): the context menu of the question box and of a choice
# box, with LANG unset and with LANG=en_US.UTF-8 (for the program alone: the
# test's own tools keep the test's locale).
#
#   qt_words_test.sh PROGRAM
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/x_session.sh"
# Debian's Python, which has the AT-SPI bindings (python3-pyatspi).
python=/usr/bin/python3
"$python" -c 'import pyatspi' || { echo "FAILED: python3-pyatspi is not installed" >&2; exit 1; }

start_x
failed=0
for lang in unset en_US.UTF-8; do
  locale=(-u LC_ALL -u LC_MESSAGES -u LANGUAGE -u LANG)
  [[ $lang == unset ]] || locale+=("LANG=$lang")
  start_drill env "${locale[@]}" "$program"
  wait_for_drill_window
  for box in 問題 選択肢１; do
    read -r x y < <(centre_of "$box" frame text)
    [[ -n ${y:-} ]] || { echo "FAILED: no place for $box" >&2; exit 1; }
    echo "LANG $lang, context menu of $box:"
    timeout 60 "$python" "$here/read_context_menu.py" "$x" "$y" || failed=1
  done
  press_end_button 10
  ((DRILL_STATUS == 0)) || { echo "FAILED: the program ended with status $DRILL_STATUS" >&2; exit 1; }
  check_nothing_left
done
((failed == 0)) || { echo "FAILED: a context menu is not all in Japanese" >&2; exit 1; }
echo "1 passed, 0 failed"
