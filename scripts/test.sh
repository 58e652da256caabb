#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: all of them on the
# ordinary build, then the engine and window tests once more on a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. On Debian 12 it then does
# all of that once more on Debian 13, in a root of its own
# (scripts/test-debian13.sh): as root, or through sudo as an ordinary user.
# DRILL_DEBIAN13=no leaves that leg out.
#
# The tests that change the machine (a throwaway account for the setup
# script, the Debian package installed and removed with dpkg) run too: as
# root through CTest (-DDRILL_TEST_MACHINE_CHANGES=ON), as an ordinary user
# through sudo. DRILL_TEST_MACHINE_CHANGES=no leaves them out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
bash scripts/build.sh

# Whether the Debian 13 leg runs after this one: then clang-tidy, which reads
# the same sources on both releases, runs there alone, in its newer version.
debian13=no
tidy_elsewhere=
if [[ $(. /etc/os-release && echo "$VERSION_ID") == 12 && ${DRILL_DEBIAN13:-yes} != no ]]; then
  if [[ $(id -u) -eq 0 ]] || { command -v sudo >/dev/null && sudo -v; }; then
    debian13=yes
    tidy_elsewhere="the Debian 13 leg"
  fi
fi

machine=${DRILL_TEST_MACHINE_CHANGES:-yes}
as_root=no
[[ $machine == yes && $(id -u) -eq 0 ]] && as_root=yes
cmake -S . -B build -DDRILL_TEST_MACHINE_CHANGES="$([[ $as_root == yes ]] && echo ON || echo OFF)" >/dev/null
[[ -z $tidy_elsewhere ]] || echo "clang-tidy is left out here: it reads these same sources in $tidy_elsewhere."
DRILL_CLANG_TIDY_ELSEWHERE=$tidy_elsewhere ctest --test-dir build --parallel 2 --output-on-failure

if [[ $machine == yes && $as_root == no ]]; then
  # sudo -v asks for the password where sudo needs one, and fails for a user
  # that may not use it or where no one can answer.
  if command -v sudo >/dev/null && sudo -v; then
    echo "The tests that change the machine, through sudo:"
    sudo tests/install/desktop_user_test.sh scripts/setup-debian.sh
    sudo tests/install/package_test.sh build build/tests/xvfb/screen_probe
  else
    echo "Not run without root or sudo: the tests that add an account and install the package" \
      "(DRILL_TEST_MACHINE_CHANGES=no leaves them out)." >&2
  fi
fi

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDRILL_SANITIZE=ON >/dev/null
cmake --build build-sanitize --parallel 2
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --parallel 2 --output-on-failure

# Debian 13 from Debian 12. On Debian 13 itself the test command above is the
# whole of it.
if [[ $(. /etc/os-release && echo "$VERSION_ID") == 12 ]]; then
  if [[ ${DRILL_DEBIAN13:-yes} == no ]]; then
    echo "The tests on Debian 13 left out, as DRILL_DEBIAN13=no asks."
  elif [[ $debian13 == no ]]; then
    echo "Not run without root or sudo: the tests on Debian 13" \
      "(DRILL_DEBIAN13=no leaves them out)." >&2
  elif [[ $(id -u) -eq 0 ]]; then
    bash scripts/test-debian13.sh
  else
    sudo DRILL_TEST_MACHINE_CHANGES="$machine" CI="${CI:-}" bash scripts/test-debian13.sh
  fi
fi
