#!/usr/bin/env bash
# Start-up in instructions, with each set of Japanese faces alone: the IPA
# faces the design names, Noto CJK, VL Gothic and Takao Gothic, each under a
# fontconfig file of its own that knows only those faces and DejaVu. For each
# set three programs run under callgrind on their own Xvfb from exec to their
# first painted frame: the drill; the same-text window, plain Qt widgets that
# show the drill's first question in the fonts the drill draws it in; and the
# bare window. Instruction counts hardly move between runs on a busy machine,
# where times do. The wall clock stands still for the drill (fixed_clock,
# preloaded), so it shows the same first question in every run; what the
# preloaded library itself costs the loader (the bare window run with and
# without it) is taken off again. Qt's hashes take a fixed seed too.
#
# Prints for each set and program: the instructions, the part of them spent in
# FreeType (opening faces, loading and drawing glyphs), the glyphs loaded
# (calls of FT_Load_Glyph) and the peak resident memory of a run without
# valgrind, read once its window has shown for a second; then the drill's
# ratios to the same-text window (what the program adds to what its text
# costs) and to the bare window. Checks nothing.
#
#   bash bench/callgrind.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
if [[ $# -eq 0 ]]; then
  bash scripts/setup-debian.sh >/dev/null
  bash scripts/build.sh >/dev/null
fi
source tests/harness/harness.sh
start_x
profiles=$XDG_RUNTIME_DIR/profiles # removed with the runtime folder
mkdir "$profiles"
clock=$build/tests/harness/libfixed_clock.so
# The figures are of the programs as users start them: the test helpers'
# accessibility is off.
as_users=(env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORM=xcb QT_HASH_SEED=0)

# Instructions from exec until the first frame has gone to the X server (the
# first return from the backing store's flush) in COUNT, FreeType's part of
# them in FREETYPE, and the glyphs loaded in LOADS. PRELOAD is a library to
# preload, or nothing.
instructions() {
  local name=$1 preload=$2 pid dump
  shift 2
  start_in_session "${as_users[@]}" FONTCONFIG_FILE="$FONTS_CONF" LD_PRELOAD="$preload" \
    valgrind --tool=callgrind --callgrind-out-file="$profiles/$name.%p" \
    --dump-after='QBackingStore::flush*' "$@" >/dev/null 2>&1
  pid=$STARTED_PID
  # A dump is whole once its last line, the totals, is written.
  dumped() {
    dump=$(compgen -G "$profiles/$name.*.1" || true)
    [[ -n $dump ]] && grep -q '^totals:' "$dump" && return 0
    kill -0 "$pid" 2>/dev/null || fail "$name ended before its first frame"
    return 1
  }
  poll 300 dumped || fail "$name drew no frame within five minutes"
  end_processes "$pid"
  wait "$pid" 2>/dev/null || true
  COUNT=$(awk '/^summary:/ { print $2 }' "$dump")
  FREETYPE=$(callgrind_annotate --threshold=100 "$dump" | awk '/\/libfreetype\.so/ { gsub(",", "", $1); sum += $1 } END { print sum + 0 }')
  # Calls are counted on the line after the callee's name (cfn=); a name is
  # spelled out once, then referred to by its number.
  LOADS=$(awk '
    match($0, /^c?fn=\([0-9]+\)/) {
      id = substr($0, index($0, "(") + 1, index($0, ")") - index($0, "(") - 1)
      rest = substr($0, RLENGTH + 2)
      if (rest != "") name[id] = rest
      if ($0 ~ /^cfn=/) callee = name[id]
      next
    }
    /^calls=/ { if (callee == "FT_Load_Glyph") { split(substr($0, 7), n, " "); loads += n[1] } }
    END { print loads + 0 }' "$dump")
}

# Peak resident memory in KiB (VmHWM) of a run without valgrind, in RSS, read
# once its window has shown for a second.
peak_memory() {
  local pid
  start_in_session "${as_users[@]}" FONTCONFIG_FILE="$FONTS_CONF" LD_PRELOAD="$1" "${@:2}" >/dev/null 2>&1
  pid=$STARTED_PID
  shown() { [[ -n $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null) ]]; }
  poll 60 shown || fail "$2 showed no window within a minute"
  sleep 1
  RSS=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  end_processes "$pid"
  wait "$pid" 2>/dev/null || true
}

# The IPA faces' folders, as fontconfig finds them on this machine.
ipa_folders() {
  local family
  for family in IPAPGothic IPAPMincho IPAGothic; do
    fc-list -f '%{file}\n' ":family=$family" | xargs -r -d '\n' readlink -f | xargs -r -d '\n' dirname
  done | sort -u
}

dejavu=$(face_sets | awk '$1 == "none" { print $2 }')
mapfile -t ipa < <(ipa_folders)
((${#ipa[@]})) || fail "no IPA face is installed"
sets=("ipa ${ipa[*]}")
while read -r faces folder; do
  [[ $faces == none ]] || sets+=("$faces $folder")
done < <(face_sets)

printf '%-9s %-10s %10s %10s %7s %9s\n' faces program "instr. M" "FreeType M" glyphs "peak MiB"
preloading=
for set in "${sets[@]}"; do
  read -r faces folders <<<"$set"
  # shellcheck disable=SC2086 # the folders, one word each
  fonts_conf "$faces" $folders "$dejavu"
  drawn=$XDG_RUNTIME_DIR/$faces.drawn
  "${as_users[@]}" FONTCONFIG_FILE="$FONTS_CONF" LD_PRELOAD="$clock" "$build/bench/same_text_fonts" >"$drawn" 2>/dev/null ||
    fail "$faces: same_text_fonts did not say how the drill draws its text"
  if [[ -z $preloading ]]; then
    instructions bare-clock "$clock" "$build/bench/bare_window"
    preloaded=$COUNT
    instructions bare-once "" "$build/bench/bare_window"
    preloading=$((preloaded - COUNT))
  fi
  figures=()
  for program in drill same bare; do
    case $program in
      drill) command=("$build/hyakunin-drill") preload=$clock ;;
      same) command=("$build/bench/same_text_window" "$drawn") preload= ;;
      bare) command=("$build/bench/bare_window") preload= ;;
    esac
    instructions "$faces-$program" "$preload" "${command[@]}"
    [[ $program == drill ]] && COUNT=$((COUNT - preloading))
    peak_memory "$preload" "${command[@]}"
    figures+=("$program $COUNT $FREETYPE $LOADS $RSS")
  done
  printf '%s\n' "${figures[@]}" | awk -v faces="$faces" '
    { name[NR] = $1; count[NR] = $2; ft[NR] = $3; loads[NR] = $4; rss[NR] = $5 }
    END {
      label["drill"] = "drill"; label["same"] = "same text"; label["bare"] = "bare"
      for (i = 1; i <= NR; i++)
        printf "%-9s %-10s %10.2f %10.2f %7d %9.1f\n", (i == 1 ? faces : ""), label[name[i]], count[i] / 1e6, ft[i] / 1e6, loads[i], rss[i] / 1024
      printf "%-9s %-10s %10.3f %10s %7s %9.3f\n", "", "drill/same", count[1] / count[2], "", "", rss[1] / rss[2]
      printf "%-9s %-10s %10.3f %10s %7s %9.3f\n", "", "drill/bare", count[1] / count[3], "", "", rss[1] / rss[3]
    }'
done
