#!/usr/bin/env bash
# Writes the source release, hyakunin-drill-VERSION.tar.gz, into OUT_DIR
# (dist/ by default): the committed tree, every file needed to build, install
# and test the drill, under the folder hyakunin-drill-VERSION/, and nothing
# that only git or the continuous integration read. Made with git archive and
# gzip -n, the same commit always gives the same bytes.
#
#   scripts/release.sh [OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/dist}
version=$(sed -n 's/^project(hyakunin_drill VERSION \([0-9][0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
[[ -n $version ]] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
git -C "$root" rev-parse --verify --quiet HEAD >/dev/null || { echo "$root is not a git checkout with a commit" >&2; exit 1; }
[[ -z $(git -C "$root" status --porcelain --untracked-files=no) ]] ||
  echo "note: changes not committed are not in the release" >&2
name=hyakunin-drill-$version
mkdir -p "$out"
git -C "$root" archive --format=tar --prefix="$name/" HEAD -- . ':(exclude).gitignore' ':(exclude).ci' |
  gzip -9 --no-name >"$out/$name.tar.gz"
echo "$out/$name.tar.gz"
