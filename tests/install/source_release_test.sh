#!/usr/bin/env bash
# Makes the source release with scripts/release.sh, twice, and checks that it
# is the same bytes each time; that it holds exactly the committed files but
# those only git and the continuous integration read (no .git, no build
# folder); and that, unpacked in a fresh folder, it configures as a whole and
# builds and passes the engine tests. Skipped outside a git checkout (in an
# unpacked release, say), where there is nothing to make a release from.
#
#   source_release_test.sh SOURCE_DIR
set -euo pipefail
source=$1
git -C "$source" rev-parse --verify --quiet HEAD >/dev/null 2>&1 || { echo "skipped: not a git checkout"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tarball=$("$source/scripts/release.sh" "$work/first" 2>/dev/null)
again=$("$source/scripts/release.sh" "$work/second" 2>/dev/null)
name=$(basename "$tarball" .tar.gz)
version=$(sed -n 's/^project(hyakunin_drill VERSION \([0-9][0-9.]*\) .*/\1/p' "$source/CMakeLists.txt")
[[ $name == "hyakunin-drill-$version" ]] || { echo "the release is called $name, not hyakunin-drill-$version" >&2; exit 1; }
cmp "$tarball" "$again" || { echo "two releases of one commit differ" >&2; exit 1; }
echo "ok: $name.tar.gz, the same bytes each time it is made"

released=$(tar -tzf "$tarball" | grep -v '/$' | sed "s|^$name/||" | sort)
committed=$(git -C "$source" ls-tree -r --name-only HEAD | grep -Ev '^(\.gitignore|\.ci/.*)$' | sort)
if [[ $released != "$committed" ]]; then
  diff <(echo "$committed") <(echo "$released") >&2 || true
  echo "the release does not hold exactly the committed files (< committed, > released)" >&2
  exit 1
fi
! grep -Eq '(^|/)(\.git|build[^/.]*|dist|_CPack_Packages)/' <<<"$released" || { echo "the release holds git or build files" >&2; exit 1; }
echo "ok: the $(wc -l <<<"$released") committed files, no git or build folder"

mkdir "$work/fresh"
tar -xzf "$tarball" -C "$work/fresh"
cmake -S "$work/fresh/$name" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; echo "the release does not configure" >&2; exit 1; }
echo "ok: the release configures as a whole"
nice cmake --build "$work/build" --target engine_tests --parallel 2 >"$work/build.log" 2>&1 ||
  { cat "$work/build.log" >&2; echo "the release does not build its engine tests" >&2; exit 1; }
"$work/build/tests/engine_tests" --gtest_brief=1 >"$work/tests.log" 2>&1 ||
  { cat "$work/tests.log" >&2; echo "the engine tests fail in the release" >&2; exit 1; }
echo "ok: the release builds and passes its engine tests: $(grep -o '[0-9]* tests\? from [0-9]* test suites\? ran' "$work/tests.log")"
