#!/usr/bin/env bash
# Builds the Debian package into a scratch folder and reads it without
# installing it: its dependencies, its files (Debian's copyright file and
# changelog in, the licence text out, the program stripped of .comment), and
# lintian's verdict, which must name no error, no warning and none of the
# informational tags that would say something real about this package.
#
#   package_contents_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
source "$(dirname "$0")/checks.sh"

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
package=$(ls "$out"/hyakunin-drill_*.deb)
echo "built $(basename "$package")"

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
depends_on() { [[ ", $depends," == *", $1,"* ]]; }
versioned() { [[ ", $depends" == *", $1 (>= "[0-9]* ]]; }
# Each library under the package name this release gives it (Debian 13's
# 64-bit time transition renamed libqt6core6 libqt6core6t64).
for soname in libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libstdc++.so.6; do
  library=$(dpkg-query --search "*/$soname" | sed -n '1s/:.*//p')
  check "${library:-the package of $soname}, as dpkg-shlibdeps finds it" versioned "$library"
done
check "a Gothic face, the IPA one or another" depends_on 'fonts-ipafont-gothic | fonts-japanese-gothic'
check "a Mincho face, the IPA one or another" depends_on 'fonts-ipafont-mincho | fonts-japanese-mincho'
check "Qt's Japanese translation" depends_on qt6-translations-l10n
no_platform_plugins() { [[ $depends != *qt6-qpa-plugins* ]]; }
check "not qt6-qpa-plugins, which it does not load" no_platform_plugins
recommends_wayland() { [[ $(dpkg-deb -f "$package" Recommends) == *qt6-wayland* ]]; }
check "recommends qt6-wayland" recommends_wayland

files=$(dpkg-deb --fsys-tarfile "$package" | tar -t | sed 's|^\./|/|')
has() { grep -qx "$1" <<<"$files"; }
lacks() { ! grep -qx "$1" <<<"$files"; }
doc=/usr/share/doc/hyakunin-drill
check "Debian's copyright file" has $doc/copyright
check "the changelog, compressed" has $doc/changelog.gz
check "README" has $doc/README.md
check "NEWS" has $doc/NEWS
check "no licence text beside the copyright file" lacks $doc/LICENSE
check "the scalable icon" has /usr/share/icons/hicolor/scalable/apps/org.hyakunin.drill.svg
dpkg-deb -x "$package" "$out/root"
version=$(dpkg-deb -f "$package" Version)
release_date=$(sed -n "s|^ *<release version=\"$version\" date=\"\([0-9-]*\)\"/>$|\1|p" \
  "$out/root/usr/share/metainfo/org.hyakunin.drill.metainfo.xml")
machine_readable_copyright() {
  [[ $(head -n1 "$out/root$doc/copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] &&
    grep -q '^License: GPL-3+$' "$out/root$doc/copyright"
}
check "the copyright file in Debian's machine-readable format, GPL-3+" machine_readable_copyright
changelog_of_this_release() {
  gzip -dc "$out/root$doc/changelog.gz" >"$out/changelog"
  [[ -n $release_date && $(dpkg-parsechangelog -l "$out/changelog" -S Version) == "$version" &&
     $(date --utc --date="$(dpkg-parsechangelog -l "$out/changelog" -S Date)" +%F) == "$release_date" ]]
}
check "the changelog of $version, dated ${release_date:-(no release in the metainfo)}" changelog_of_this_release
no_comment() { ! readelf --section-headers --wide "$out/root/usr/bin/hyakunin-drill" | grep -q ' \.comment '; }
check "the program stripped, with no .comment" no_comment

# Run as root, lintian says on stderr that it would rather not; that is no finding.
# Lintian 2.116 leaves the database of each ELF file it reads behind in
# TMPDIR (Lintian::Storage::MLDBM makes it with UNLINK => 0 and removes it
# in a DEMOLISH that does not run): it goes into the scratch folder.
TMPDIR=$out lintian --display-info "$package" 2>/dev/null >"$out/lintian.txt" || true
sed 's/^/  lintian: /' "$out/lintian.txt"
# Lintian 2.122 validates the metainfo with AppStream 1.0, which warns of a
# component without a home page, as the install test says; that warning, and
# only that one, may stand behind lintian's appstream-metadata-validation-failed.
only_home_page_missing() {
  local remarks
  ! grep -qs '<url type="homepage">' "$out"/root/usr/share/metainfo/*.xml || return 1
  remarks=$(appstreamcli validate-tree --no-net --no-color "$out/root" 2>&1 | grep -E '^ *[EWIP]: ' || true)
  [[ -n $remarks ]] && ! grep -qv 'url-homepage-missing$' <<<"$remarks"
}
no_errors_or_warnings() {
  local findings
  findings=$(grep -E '^[EW]: ' "$out/lintian.txt" || true)
  if [[ $findings == *appstream-metadata-validation-failed* ]] && only_home_page_missing; then
    findings=$(grep -v appstream-metadata-validation-failed <<<"$findings" || true)
  fi
  [[ -z $findings ]]
}
check "lintian names no error and no warning" no_errors_or_warnings
# Informational tags this package has had and mended; none may come back.
mended='binary-has-unneeded-section|hardening-no-bindnow|hardening-no-fortify-functions|hardening-no-pie|hardening-no-relro|extra-license-file|package-contains-timestamped-gzip'
no_mended_info() { ! grep -Eq "^I: .*($mended)" "$out/lintian.txt"; }
check "lintian names none of the informational tags mended before" no_mended_info
summary
