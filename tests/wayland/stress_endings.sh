#!/usr/bin/env bash
# Repeats every way of ending the program, natively on Wayland (Weston, and
# KWin where it is installed) and on X, and
# counts how each run ended: within 2 s with status 0, later, hung (still
# running 10 s after the last action) or crashed. The stacks of the first
# hung run and the backtrace of the first crash are kept and printed.
#
#   tests/wayland/stress_endings.sh N [--busy]
#
# --busy keeps every core busy meanwhile. The program and its helper are
# taken from build/ (or from the build folder named in DRILL_BUILD). ENDINGS
# may name some of them only, e.g. ENDINGS="wayland:menu x11:explaining".
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${DRILL_BUILD:-$here/../../build}
program=$build/hyakunin-drill
close_request=$build/tests/wayland/send_close_request
fake_input=$build/tests/wayland/kwin_fake_input
probe=$build/tests/xvfb/screen_probe
runs=${1:?usage: stress_endings.sh N [--busy]}
busy=${2:-}
[[ -x $program && -x $close_request && -x $probe ]] || { echo "build the program first (bash scripts/build.sh)" >&2; exit 1; }

work=$(mktemp -d)
busy_pids=()
cleanup() {
  ((${#busy_pids[@]})) && kill "${busy_pids[@]}" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if [[ $busy == --busy ]]; then
  for _ in $(seq "$(nproc)"); do
    bash -c 'while :; do :; done' &
    busy_pids+=($!)
  done
  echo "beside $(nproc) busy processes"
fi

endings=(x11:button x11:menu x11:frame x11:explained x11:explaining)
command -v weston >/dev/null && endings+=(wayland:button wayland:menu wayland:frame wayland:explained)
command -v kwin_wayland >/dev/null && [[ -x $fake_input ]] && endings+=(kwin:frame kwin:explaining)
[[ -n ${ENDINGS:-} ]] && read -ra endings <<<"$ENDINGS"

failed=0
for entry in "${endings[@]}"; do
  platform=${entry%%:*} ending=${entry#*:}
  clean=0 slow=0 hung=0 crashed=0 other=0
  for run in $(seq "$runs"); do
    out=$work/$platform-$ending-$run.log
    helper=$close_request
    [[ $platform == kwin ]] && helper=$fake_input
    if "$here/endings_test.sh" "$program" "$helper" "$probe" "$platform" "$ending" 10 >"$out" 2>&1; then
      ms=$(sed -n 's/.* in \([0-9]*\) ms$/\1/p' "$out")
      if ((ms <= 2000)); then clean=$((clean + 1)); else slow=$((slow + 1)); fi
    elif grep -q '^HUNG' "$out"; then
      ((hung++ == 0)) && cp "$out" "$work/first-hang-$platform-$ending.log"
    elif grep -q '^CRASHED' "$out"; then
      ((crashed++ == 0)) && cp "$out" "$work/first-crash-$platform-$ending.log"
    else
      ((other++ == 0)) && cp "$out" "$work/first-failure-$platform-$ending.log"
    fi
  done
  echo "$platform $ending: $clean of $runs ended within 2 s; $slow later, $hung hung, $crashed crashed, $other failed otherwise"
  ((clean == runs)) || failed=1
done

for log in "$work"/first-*.log; do
  [[ -e $log ]] || continue
  echo "=== $(basename "$log" .log)"
  cat "$log"
done
exit "$failed"
