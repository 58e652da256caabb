#!/usr/bin/env bash
# Static checks of the project's own sources; any finding fails.
#   lint.sh clang-tidy BUILD_DIR   the checks named in .clang-tidy (skipped, exit
#                                  77, where DRILL_CLANG_TIDY_ELSEWHERE names
#                                  the run that does it)
#   lint.sh cppcheck               cppcheck's warning, style, performance and portability checks
set -euo pipefail
cd "$(dirname "$0")/.."
own="^$PWD/(engine|platform|ui|tests|bench)/"

case ${1:-} in
clang-tidy)
  # Exactly what the build compiled, as its compile database says (a build
  # without the windows has none of their sources); not the toolkit's
  # generated files.
  build=${2:?the build folder with compile_commands.json}
  if [[ -n ${DRILL_CLANG_TIDY_ELSEWHERE:-} ]]; then
    echo "SKIPPED: clang-tidy reads these same sources in $DRILL_CLANG_TIDY_ELSEWHERE"
    exit 77
  fi
  [[ -s $build/compile_commands.json ]] || { echo "no compile database in $build" >&2; exit 2; }
  run-clang-tidy -p "$build" -j 2 -quiet -header-filter="$own" "$own|^$PWD/main\.cpp$" |
    grep -Ev '^(Enabled checks:|    |clang-tidy-[0-9]+ |Running clang-tidy|Suppressed |Use -header-filter|[0-9]+ warnings? generated)' || true
  exit "${PIPESTATUS[0]}"
  ;;
cppcheck)
  mapfile -t sources < <(git ls-files '*.cpp' 2>/dev/null || find engine platform ui tests bench main.cpp -name '*.cpp')
  # In tests cppcheck cannot see through GoogleTest's parameter macros (members
  # read by GetParam) nor that a click changes what a control shows. From 2.11
  # on it says where it limits its analysis of branches: a note, no finding.
  cppcheck --quiet --std=c++20 --language=c++ --library=qt --library=googletest \
    --enable=warning,style,performance,portability --inline-suppr --error-exitcode=1 -I . \
    --suppress=missingIncludeSystem --suppress=normalCheckLevelMaxBranches --suppress='unusedStructMember:tests/*' \
    --suppress='knownConditionTrueFalse:tests/widgets/*' "${sources[@]}"
  ;;
*)
  echo "usage: lint.sh clang-tidy BUILD_DIR | cppcheck" >&2
  exit 2
  ;;
esac
