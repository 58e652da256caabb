#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the program, its
# desktop entry, its icons and its AppStream metainfo land where the desktop
# looks for them, and that the entry and the metainfo validate and speak
# English and Japanese alike; that the icons are the scalable drawing and its
# renderings, transparent round the card; that README, NEWS, the licence and
# the manual page come along, telling the version and release date the build
# was configured with; that nothing of Debian's own packaging is installed; and
# that no home page is named unless one was given.
#
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null
setting() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

expected=(
  usr/bin/hyakunin-drill
  usr/share/applications/org.hyakunin.drill.desktop
  usr/share/metainfo/org.hyakunin.drill.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/org.hyakunin.drill.svg
  usr/share/man/man1/hyakunin-drill.1.gz
  usr/share/doc/hyakunin-drill/README.md
  usr/share/doc/hyakunin-drill/NEWS
  usr/share/doc/hyakunin-drill/LICENSE
)
icon_sizes=(16 24 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do
  expected+=("usr/share/icons/hicolor/${size}x$size/apps/org.hyakunin.drill.png")
done
for file in "${expected[@]}"; do
  [[ -f $root/$file ]] || { echo "not installed: $file" >&2; exit 1; }
done
[[ -x $root/usr/bin/hyakunin-drill ]] || { echo "the program is not executable" >&2; exit 1; }
echo "ok: installed where the freedesktop conventions put it"
# Debian's copyright file and changelog belong to the Debian package alone.
for file in copyright changelog.gz changelog.Debian.gz; do
  [[ ! -e $root/usr/share/doc/hyakunin-drill/$file ]] || { echo "a plain install ships Debian's $file" >&2; exit 1; }
done
echo "ok: nothing of Debian's own packaging in a plain install"

source=$(setting hyakunin_drill_SOURCE_DIR)
for file in README.md NEWS LICENSE; do
  cmp -s "$source/$file" "$root/usr/share/doc/hyakunin-drill/$file" || { echo "share/doc holds another $file" >&2; exit 1; }
done
echo "ok: README, NEWS and the licence under share/doc"

# Each rendering is a square RGBA picture of its size whose top left corner is
# clear. Whatever a PNG row's filter, its first pixel is stored as it is.
first_pixel_alpha() {
  python3 -c '
import sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat = 8, b""
while pos < len(data):
    length = int.from_bytes(data[pos:pos + 4], "big")
    if data[pos + 4:pos + 8] == b"IDAT":
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
print(zlib.decompress(idat)[4])' "$1"
}
for size in "${icon_sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${size}x$size/apps/org.hyakunin.drill.png
  [[ $(file -b "$png") == "PNG image data, $size x $size, 8-bit/color RGBA, non-interlaced" ]] ||
    { echo "the ${size}px icon is $(file -b "$png")" >&2; exit 1; }
  [[ $(first_pixel_alpha "$png") == 0 ]] || { echo "the ${size}px icon is not clear round the card" >&2; exit 1; }
done
{ grep -q 'fill="#' "$root/usr/share/icons/hicolor/scalable/apps/org.hyakunin.drill.svg" &&
  ! grep -Eq '<image|data:image' "$root/usr/share/icons/hicolor/scalable/apps/org.hyakunin.drill.svg"; } ||
  { echo "the scalable icon is not a drawing" >&2; exit 1; }
echo "ok: the icon, scalable and rendered with transparency at ${icon_sizes[*]} pixels"

desktop=$root/usr/share/applications/org.hyakunin.drill.desktop
desktop-file-validate "$desktop"
echo "ok: the desktop entry validates"
metainfo=$root/usr/share/metainfo/org.hyakunin.drill.metainfo.xml
# Pedantic, and every remark counts but those that come of the AppStream
# release rather than of the file: before 1.0 AppStream does not know the
# <developer> element, which stands beside the developer_name those versions
# read; from 1.0 on it warns of a component without a home page, and the drill
# names none unless whoever publishes it gives one (-DDRILL_HOMEPAGE).
remarks=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) || true
appstream=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
if dpkg --compare-versions "$appstream" lt 1.0; then
  accepted='^I: org\.hyakunin\.drill:[0-9]+: unknown-tag developer$'
elif ! grep -q '<url type="homepage">' "$metainfo"; then
  accepted='^W: org\.hyakunin\.drill:~: url-homepage-missing$'
else
  accepted='^$'
fi
unexpected=$(grep -E '^[EWIP]: ' <<<"$remarks" | grep -Ev "$accepted" || true)
if [[ -n $unexpected ]] || ! grep -Eq 'Validation (was successful|failed)' <<<"$remarks"; then
  echo "$remarks" >&2
  exit 1
fi
echo "ok: the metainfo validates (pedantic)"

# Both languages, in the catalogue and in the menu, with the same names.
xml_field() { # the text of the first <$1> with the language $2 ("" for none)
  local lang=${2:+ xml:lang=\"$2\"}
  sed -n "s|^ *<$1$lang>\(.*\)</$1>\$|\1|p" "$metainfo" | head -n1
}
entry() { sed -n "s/^$1=//p" "$desktop"; }
[[ $(xml_field name) == "$(entry Name)" && -n $(entry Name) && $(entry Name) != *[^[:ascii:]]* ]] ||
  { echo "no English name, or the desktop entry's differs: '$(xml_field name)', '$(entry Name)'" >&2; exit 1; }
[[ $(xml_field name ja) == "$(entry 'Name\[ja\]')" && $(xml_field name ja) == 百人一首 ]] ||
  { echo "no Japanese name, or the desktop entry's differs" >&2; exit 1; }
[[ -n $(xml_field summary) && -n $(xml_field summary ja) ]] || { echo "a summary is missing in English or Japanese" >&2; exit 1; }
{ grep -q 'windows and the poems are in Japanese' "$metainfo" && grep -q '日本語' "$metainfo"; } ||
  { echo "the description does not say the program is in Japanese" >&2; exit 1; }
# developer_name only for the AppStream before 1.0 that reads nothing else.
{ grep -A1 '<developer id="[a-z0-9.]*">' "$metainfo" | grep -q '<name>..*</name>' &&
  { [[ -n $(xml_field developer_name) ]] || dpkg --compare-versions "$appstream" ge 1.0; }; } ||
  { echo "no developer with an id and a name" >&2; exit 1; }
grep -q '<content_rating type="oars-1.1"' "$metainfo" || { echo "no content rating" >&2; exit 1; }
keywords() { sed -n "s|^ *<keyword$1>\(.*\)</keyword>\$|\1|p" "$metainfo" | paste -sd ';' | sed 's/$/;/'; }
[[ $(keywords '') == "$(entry Keywords)" && $(keywords ' xml:lang="ja"') == "$(entry 'Keywords\[ja\]')" && -n $(entry 'Keywords\[ja\]') ]] ||
  { echo "the keywords differ between the metainfo and the desktop entry, or lack a language" >&2; exit 1; }
echo "ok: names, summaries, description and keywords in English and Japanese; a developer; a content rating"

# Every release NEWS names is in the metainfo, newest first.
news_releases=$(sed -n 's/^\([0-9][0-9.]*\) (\([0-9-]*\))$/\1 \2/p' "$source/NEWS")
metainfo_releases=$(sed -n 's|^ *<release version="\([^"]*\)" date="\([^"]*\)"/>$|\1 \2|p' "$metainfo")
[[ -n $news_releases && $news_releases == "$metainfo_releases" ]] ||
  { echo "the releases differ: NEWS '$news_releases', metainfo '$metainfo_releases'" >&2; exit 1; }
echo "ok: the metainfo lists the releases of NEWS"

# What the build was configured with: the version and home page from CMake's
# cache; the release date, which the manual page must repeat, from the metainfo.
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

manual=$root/usr/share/man/man1/hyakunin-drill.1.gz
# In the C locale: man warns of a locale the machine has not got as of a fault.
warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null)
[[ -z $warnings ]] || { echo "the manual page has faults: $warnings" >&2; exit 1; }
gzip -dc "$manual" | grep -q "^\.TH HYAKUNIN-DRILL 1 \"$release_date\" \"hyakunin-drill $version\"" ||
  { echo "the manual page does not tell version $version of $release_date" >&2; exit 1; }
echo "ok: the manual page reads without warnings"
