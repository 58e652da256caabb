#!/usr/bin/env bash
# Configures and builds the drill and its tests in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -e build && ! -w build ]]; then
  echo "build/ belongs to $(stat -c %U build), from an earlier run as that user; remove it (sudo rm -rf build build-sanitize) and run again." >&2
  exit 1
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel 2
