#!/usr/bin/env bash
# The drill window hands the window system its picture at 32, 64, 128 and 256
# pixels (_NET_WM_ICON), each larger one the 32 x 32 picture with its pixels
# repeated, so that task switchers and HiDPI title bars need not scale it.
#
#   window_icon_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/../harness/harness.sh"

start_x
start_drill "$program"
wait_for_drill_window

# The picture follows the window's first frame. (Only its first bytes are
# read while waiting: grep -q stops reading early, and xprop would die of
# SIGPIPE on a long property.)
has_icon() { xprop -id "$DRILL_WINDOW" -len 16 _NET_WM_ICON 2>/dev/null | grep -q '^_NET_WM_ICON(CARDINAL)'; }
poll 30 has_icon || fail "the window carries no picture (_NET_WM_ICON) 30 seconds after it showed"
xprop -id "$DRILL_WINDOW" -len 1000000 -notype -f _NET_WM_ICON 32c _NET_WM_ICON | python3 -c '
import sys
values = [int(v) for v in sys.stdin.read().split("=", 1)[1].replace(",", " ").split()]
icons = {}
while values:
    width, height = values[0], values[1]
    icons[width] = [values[2 + y * width : 2 + (y + 1) * width] for y in range(height)]
    values = values[2 + width * height :]
sizes = sorted(icons)
print("sizes:", *sizes)
failed = sizes != [32, 64, 128, 256]
for size in sizes[1:]:
    factor = size // 32
    same = all(icons[size][y][x] == icons[32][y // factor][x // factor] for y in range(size) for x in range(size))
    print(("ok" if same else "FAILED") + f": the {size} x {size} picture is the 32 x 32 one scaled by whole pixels")
    failed = failed or not same
print(("FAILED" if failed else "ok") + ": the window carries its picture at 32, 64, 128 and 256")
sys.exit(1 if failed else 0)
'
