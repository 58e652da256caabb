#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the program, its
# desktop entry, its icons and its AppStream metainfo land where the desktop
# looks for them, and that the entry and the metainfo validate; that the
# licence, the changelog and the manual page come along, all telling the
# version and release date the build was configured with; and that no home
# page is named unless one was given.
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
  usr/share/man/man1/hyakunin-drill.1.gz
  usr/share/doc/hyakunin-drill/copyright
  usr/share/doc/hyakunin-drill/changelog.gz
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

# What the build was configured with: the version and home page from CMake's
# cache; the release date, which the changelog and the manual page must repeat,
# from the metainfo.
setting() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(setting CMAKE_PROJECT_VERSION)
homepage=$(setting DRILL_HOMEPAGE)
metainfo=$root/usr/share/metainfo/org.hyakunin.drill.metainfo.xml
release_date=$(sed -n "s|^ *<release version=\"$version\" date=\"\([0-9-]*\)\"/>$|\1|p" "$metainfo")
[[ -n $release_date ]] || { echo "the metainfo names no release $version" >&2; exit 1; }
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || { echo "no project licence" >&2; exit 1; }
grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" || { echo "no metadata licence" >&2; exit 1; }
if [[ -z $homepage ]]; then
  ! grep -Eq '<url|<screenshot' "$metainfo" || { echo "the metainfo names a home page nobody gave" >&2; exit 1; }
else
  grep -q "<url type=\"homepage\">$homepage</url>" "$metainfo" || { echo "the metainfo lacks $homepage" >&2; exit 1; }
fi
echo "ok: the metainfo is licensed, names release $version of $release_date, and ${homepage:-no home page}"

copyright=$root/usr/share/doc/hyakunin-drill/copyright
[[ $(head -n1 "$copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
  { echo "the copyright file is not in the machine-readable format" >&2; exit 1; }
grep -q '^License: GPL-3+$' "$copyright" || { echo "the copyright file names no GPL-3+ licence" >&2; exit 1; }
changelog=$(mktemp -p "$root")
gzip -dc "$root/usr/share/doc/hyakunin-drill/changelog.gz" >"$changelog"
[[ $(dpkg-parsechangelog -l "$changelog" -S Version) == "$version" ]] || { echo "the changelog is not of $version" >&2; exit 1; }
[[ $(date --utc --date="$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F) == "$release_date" ]] ||
  { echo "the changelog is not dated $release_date" >&2; exit 1; }
echo "ok: the copyright file and the changelog of $version are in Debian's formats"

manual=$root/usr/share/man/man1/hyakunin-drill.1.gz
warnings=$(man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null)
[[ -z $warnings ]] || { echo "the manual page has faults: $warnings" >&2; exit 1; }
gzip -dc "$manual" | grep -q "^\.TH HYAKUNIN-DRILL 1 \"$release_date\" \"hyakunin-drill $version\"" ||
  { echo "the manual page does not tell version $version of $release_date" >&2; exit 1; }
echo "ok: the manual page reads without warnings"
echo "6 passed, 0 failed"
