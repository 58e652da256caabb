#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: all of them on the
# ordinary build, then the engine and window tests once more on a build with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
bash scripts/build.sh
ctest --test-dir build --parallel 2 --output-on-failure

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDRILL_SANITIZE=ON >/dev/null
cmake --build build-sanitize --parallel 2
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --parallel 2 --output-on-failure
