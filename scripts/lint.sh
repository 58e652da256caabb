#!/usr/bin/env bash
# Static checks of the project's own sources; any finding fails.
#   lint.sh clang-tidy BUILD_DIR   the checks named in .clang-tidy
#   lint.sh cppcheck               cppcheck's warning, style, performance and portability checks
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files '*.cpp' 2>/dev/null || find verses drill runtime ui tests main.cpp -name '*.cpp')

case ${1:-} in
clang-tidy)
  build=${2:?the build folder with compile_commands.json}
  printf '%s\n' "${sources[@]}" |
    xargs -P 2 -n 4 clang-tidy -p "$build" --quiet --header-filter="^$PWD/(verses|drill|runtime|ui|tests|bench)/"
  ;;
cppcheck)
  # In tests cppcheck cannot see through GoogleTest's parameter macros (members
  # read by GetParam) nor that a click changes what a control shows.
  cppcheck --quiet --std=c++20 --language=c++ --library=qt --library=googletest \
    --enable=warning,style,performance,portability --inline-suppr --error-exitcode=1 -I . \
    --suppress=missingIncludeSystem --suppress='unusedStructMember:tests/*' \
    --suppress='knownConditionTrueFalse:tests/widgets/*' "${sources[@]}"
  ;;
*)
  echo "usage: lint.sh clang-tidy BUILD_DIR | cppcheck" >&2
  exit 2
  ;;
esac
