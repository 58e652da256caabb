#!/usr/bin/env bash
# Qt's own words in Japanese on a real X server, read as assistive technology
# reads them (AT-SPI): the context menu of the question box and of a choice
# box, with LANG unset and with LANG=en_US.UTF-8 (for the program alone: the
# test's own tools keep the test's locale). Each menu must have seven items
# (Undo, Redo, Cut, Copy, Paste, Delete, Select All), every one in Japanese.
#
#   qt_words_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/../harness/harness.sh"
"$HARNESS_PYTHON" -c 'import pyatspi' || fail "python3-pyatspi is not installed"

# Prints the items, marking those not in Japanese (no character from U+3000
# on, once the access key "(U)" and the shortcut after a tab are left out);
# fails unless there are seven, all in Japanese.
check_menu_items() {
  "$HARNESS_PYTHON" -c '
import re, sys
items = sys.stdin.read().splitlines()
failed = len(items) != 7
for item in items:
    words = re.sub(r"\(.\)", "", item.split("\t")[0])
    japanese = any(ord(c) >= 0x3000 for c in words)
    failed |= not japanese
    print(("  " if japanese else "  NOT JAPANESE: ") + item.replace("\t", " "))
if len(items) != 7:
    print(f"{len(items)} menu items read, not 7", file=sys.stderr)
sys.exit(1 if failed else 0)
'
}

start_x
failed=0
for lang in unset en_US.UTF-8; do
  locale=(-u LC_ALL -u LC_MESSAGES -u LANGUAGE -u LANG)
  [[ $lang == unset ]] || locale+=("LANG=$lang")
  start_drill env "${locale[@]}" "$program"
  wait_for_drill_window
  for box in 問題 選択肢１; do
    read -r x y < <(centre_of "$box" frame text)
    [[ -n ${y:-} ]] || fail "no place for $box"
    echo "LANG $lang, context menu of $box:"
    items=$(timeout 60 "$HARNESS_PYTHON" "$ATSPI" context-menu "$DRILL_PID" "$x" "$y") || failed=1
    check_menu_items <<<"$items" || failed=1
  done
  press_end_button 10
  ((DRILL_STATUS == 0)) || fail "the program ended with status $DRILL_STATUS"
  check_nothing_left
done
((failed == 0)) || fail "a context menu is not all in Japanese"
