#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the drill
# need, and only those that are missing. As root it runs apt-get itself; as an
# ordinary user it runs apt-get through sudo, and without sudo it names what to
# install. Nothing else here needs root.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev googletest libgtest-dev
  # Qt's platform native interface (the Wayland connection) and its window
  # system events (close requests that Qt drops)
  qt6-base-private-dev
  # what the program needs at run time beyond the libraries it links, as the
  # Debian package depends on it: the Japanese faces the windows ask for, and
  # Qt's Japanese translation
  fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n
  # tests on a real X server, and the icon writer
  xvfb xauth xdotool x11-utils dbus procps python3
  # reading the windows as a screen reader does (AT-SPI)
  at-spi2-core python3-pyatspi
  # real desktops: a window manager that honours transient windows, a
  # platform theme that sets dark colour schemes, other faces than the IPA ones
  openbox qt6ct fonts-noto-cjk fonts-vlgothic fonts-takao-gothic fonts-dejavu-core
  # GNOME's light and dark preference as Qt itself follows it: Qt's GTK 3
  # theme, which Qt's GUI library recommends, and the desktop portal with its
  # GTK back end, reading the preference from dconf
  qt6-gtk-platformtheme xdg-desktop-portal xdg-desktop-portal-gtk dconf-service libglib2.0-bin
  # a Japanese locale, compiled by the tests into folders of their own
  locales
  # the program natively on Wayland, on a compositor of its own; backtraces
  weston qt6-wayland gdb
  # KWin, which asks windows to close as Plasma does (Weston never does), with
  # Breeze's title bars, and its fake-input protocol for the test's clicks
  kwin-wayland kwin-style-breeze plasma-wayland-protocols libwayland-dev
  # the drill taken with a screen reader: Orca speaking into its log
  orca speech-dispatcher
  # the two commands as an ordinary user
  sudo
  # static checks and memory checks
  clang-tidy cppcheck valgrind
  # the icon's renderings; install, package and source release checks
  librsvg2-bin desktop-file-utils appstream dpkg-dev file lintian man-db git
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
  by_hand() {
    echo "As root, run: apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  }
  as_root=()
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "These packages are missing and sudo is not installed." >&2; by_hand; }
    as_root=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  # On a desktop, automatic updates may hold apt's lock for a while.
  apt_get=("${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600)
  { "${apt_get[@]}" update -qq && "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"; } ||
    { echo "These packages could not be installed." >&2; by_hand; }
fi
