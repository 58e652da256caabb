#!/usr/bin/env bash
# The X tests as a new user reaches them (su -, a fresh login): under env -i
# with only HOME and PATH, so with no XDG_RUNTIME_DIR, no session bus and no
# DISPLAY; with LANG unset, LANG=C, and LANG=ja_JP.UTF-8 where that locale is
# installed. A representative pair runs in each, quick enough for every run:
# the program started, read and ended (run_program_test.sh), and judged
# clicks read back over AT-SPI (quick_clicks_test.sh); the others share
# their helpers (tests/harness/harness.sh and atspi.py).
#
#   empty_environment_test.sh PROGRAM SCREEN_PROBE
set -euo pipefail
program=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)

locales=(unset C)
if locale -a 2>/dev/null | grep -qiE '^ja_JP\.utf-?8$'; then
  locales+=(ja_JP.UTF-8)
else
  echo "note: ja_JP.UTF-8 is not installed here; not tried"
fi

passed=0 failed=0
for lang in "${locales[@]}"; do
  settings=(HOME="$HOME" PATH=/usr/bin:/bin)
  [[ $lang == unset ]] || settings+=(LANG="$lang")
  for test in run_program_test.sh quick_clicks_test.sh; do
    if out=$(env -i "${settings[@]}" /bin/bash "$here/$test" "$program" "$probe" 2>&1); then
      echo "ok: $test with LANG $lang"
      passed=$((passed + 1))
    else
      echo "FAILED: $test with LANG $lang:" >&2
      echo "$out" >&2
      failed=$((failed + 1))
    fi
  done
done
echo "$passed passed, $failed failed"
((failed == 0))
