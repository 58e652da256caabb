#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine with dpkg, runs the
# installed program on a virtual X server until its window shows, and removes
# the package again. Needs root; skipped otherwise.
#
#   package_test.sh BUILD_DIR SCREEN_PROBE
set -euo pipefail
build=$(cd "$1" && pwd)
probe=$2
[[ $(id -u) -eq 0 ]] || { echo "skipped: installing a package needs root"; exit 77; }
if dpkg-query -W -f='${Status}' hyakunin-drill 2>/dev/null | grep -q 'install ok installed'; then
  echo "skipped: hyakunin-drill is installed already; this test will not replace it"
  exit 77
fi

source "$(dirname "$0")/../harness/harness.sh"
start_x
out=$XDG_RUNTIME_DIR/package # removed with the runtime folder
mkdir "$out"
# Whatever happens, the machine is left as it was: no package (and, by the
# harness, no X server and no process the test started).
remove_package() { dpkg -r hyakunin-drill >/dev/null 2>&1 || true; }
EXIT_HOOKS+=(remove_package)

cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
package=$(ls "$out"/hyakunin-drill_*.deb)
echo "built $(basename "$package")"

# Its dependencies, files and lintian's verdict are read, without installing
# it, by package_contents_test.sh.
dpkg -i "$package" >/dev/null
echo "ok: dpkg installed it"
start_drill /usr/bin/hyakunin-drill
wait_for_drill_window
read_drawn_window "$probe"
echo "$REPORT"
echo "ok: the installed program shows its window"
press_end_button 30
dpkg -r hyakunin-drill >/dev/null
[[ ! -e /usr/bin/hyakunin-drill ]] || fail "dpkg -r left the program behind"
echo "ok: dpkg removed it"
