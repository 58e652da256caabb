#!/usr/bin/env bash
# Builds the Debian package twice, each time from a clean clone of the
# committed tree at another path, one after the other, with SOURCE_DATE_EPOCH
# unset, and checks that the two packages are the same bytes: no time of
# building and no build path may end up in them. Builds only what the package
# holds, two jobs at a time; a few minutes on two cores. Skipped outside a git
# checkout.
#
#   reproducible_test.sh SOURCE_DIR BUILD_TYPE
set -euo pipefail
source=$1
build_type=$2
git -C "$source" rev-parse --verify --quiet HEAD >/dev/null 2>&1 || { echo "skipped: not a git checkout"; exit 77; }
unset SOURCE_DATE_EPOCH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

package_from_clone() { # package_from_clone FOLDER: clones into FOLDER/src, packages into FOLDER/out
  local place=$1
  git clone --quiet --no-hardlinks "$source" "$place/src"
  cmake -S "$place/src" -B "$place/src/build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DBUILD_TESTING=OFF \
    >"$place/configure.log" 2>&1 || { cat "$place/configure.log" >&2; exit 1; }
  nice cmake --build "$place/src/build" --parallel 2 --target hyakunin-drill application_icons compressed_documents \
    >"$place/build.log" 2>&1 || { cat "$place/build.log" >&2; exit 1; }
  cpack --config "$place/src/build/CPackConfig.cmake" -B "$place/out" >"$place/cpack.log" 2>&1 ||
    { cat "$place/cpack.log" >&2; exit 1; }
  ls "$place/out"/hyakunin-drill_*.deb
}

first=$(package_from_clone "$work/a")
echo "built $first"
second=$(package_from_clone "$work/another/folder/deeper")
echo "built $second"
if ! cmp "$first" "$second"; then
  # Say where they differ: the control fields or which files.
  for side in first second; do
    mkdir -p "$work/$side"
    dpkg-deb -R "${!side}" "$work/$side"
  done
  diff -r "$work/first" "$work/second" >&2 || true
  echo "FAIL: two packages of one commit differ" >&2
  exit 1
fi
echo "ok: two packages from clones at two paths, built one after the other, are the same bytes"
