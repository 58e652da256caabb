#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the program, its
# desktop entry, its icons and its AppStream metainfo land where the desktop
# looks for them, and that the entry and the metainfo validate.
#
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null

expected=(
  usr/bin/hyakunin-drill
  usr/share/applications/org.hyakunin.drill.desktop
  usr/share/metainfo/org.hyakunin.drill.metainfo.xml
  usr/share/icons/hicolor/32x32/apps/org.hyakunin.drill.png
  usr/share/icons/hicolor/64x64/apps/org.hyakunin.drill.png
  usr/share/icons/hicolor/128x128/apps/org.hyakunin.drill.png
  usr/share/icons/hicolor/256x256/apps/org.hyakunin.drill.png
)
for file in "${expected[@]}"; do
  [[ -f $root/$file ]] || { echo "not installed: $file" >&2; exit 1; }
done
[[ -x $root/usr/bin/hyakunin-drill ]] || { echo "the program is not executable" >&2; exit 1; }
echo "ok: installed where the freedesktop conventions put it"

desktop-file-validate "$root/usr/share/applications/org.hyakunin.drill.desktop"
echo "ok: the desktop entry validates"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.hyakunin.drill.metainfo.xml"
echo "ok: the metainfo validates"
echo "3 passed, 0 failed"
