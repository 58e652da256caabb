#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the drill
# need, and only those that are missing. Needs root for apt-get.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev googletest libgtest-dev
  # the Japanese faces the windows ask for
  fonts-ipafont-gothic fonts-ipafont-mincho
  # tests on a real X server, and the icon writer
  xvfb xauth xdotool x11-utils dbus procps python3
  # real desktops: a window manager that honours transient windows
  openbox
  # static checks and memory checks
  clang-tidy cppcheck valgrind
  # install and package checks
  desktop-file-utils appstream dpkg-dev file
  # benchmarks
  libx11-dev libbenchmark-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  if [[ $(id -u) -ne 0 ]]; then
    echo "These packages are missing; run this as root (or install them): ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
