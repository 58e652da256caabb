#!/usr/bin/env bash
# Runs the test command once more on Debian 13 (Qt 6.8, g++ 14) from a Debian
# 12 machine: in a Debian 13 root made with mmdebstrap, with the network
# namespace of its own that its X and Wayland servers need to stay apart from
# the machine's. The root is kept in build-debian13/ and made anew only when
# what it is made from changes (the packages it starts with or the set-up
# script).
# Needs root; whatever it mounts it unmounts, and whatever it starts it ends,
# on any exit.
#
#   scripts/test-debian13.sh [COMMAND…]     (by default: bash scripts/test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $(id -u) -eq 0 ]] || { echo "the Debian 13 leg needs root" >&2; exit 1; }
(($# > 0)) || set -- bash scripts/test.sh

work=$PWD/build-debian13
root=$work/root
made=$work/made-from
include=git,sudo,ca-certificates,locales,iproute2
recipe=$( { echo "trixie $include"; cat scripts/setup-debian.sh; } | sha256sum)

# One run at a time in the root: another would unmount it under this one.
mkdir -p "$work"
exec 9>"$work/lock"
flock -n 9 || { echo "Waiting for another run of the Debian 13 leg to end" >&2; flock 9; }

mounted=()
leg=
on_exit() {
  local status=$?
  # The leg runs in a session of its own: end all of it, then unmount, innermost first.
  [[ -z $leg ]] || { kill -KILL -- "-$leg" 2>/dev/null || true; wait "$leg" 2>/dev/null || true; }
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[i]}" || echo "could not unmount ${mounted[i]}" >&2
  done
  exit "$status"
}
trap on_exit EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mount_in_root() {
  local target=$root/$1
  shift
  mount "$@" "$target"
  mounted+=("$target")
}

if [[ ! -f $made || $(cat "$made") != "$recipe" ]]; then
  command -v mmdebstrap >/dev/null || {
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq &&
      DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends mmdebstrap
  }
  rm -rf "$root" "$made"
  echo "Making a Debian 13 root in $root"
  mmdebstrap --quiet --variant=apt --include="$include" trixie "$root"
fi

mount_in_root proc -t proc proc
mount_in_root sys --rbind /sys
mount --make-rslave "$root/sys"
mount_in_root dev --bind /dev
mount_in_root dev/pts --bind /dev/pts
mount_in_root run -t tmpfs tmpfs
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The sources as they stand, committed or not, with git's own folder for the
# release tests; root's inside, whoever owns them here. The build folders
# inside stay, so that a second run builds only what changed.
mkdir -p "$root/src"
find "$root/src" -mindepth 1 -maxdepth 1 ! -name 'build*' -exec rm -rf {} +
{ git ls-files -z --cached --others --exclude-standard && printf '.git\0'; } |
  tar --null -T - -cf - | tar --no-same-owner -xf - -C "$root/src"

inside=(chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin CI="${CI:-}"
  DRILL_DEBIAN13=no DRILL_TEST_MACHINE_CHANGES="${DRILL_TEST_MACHINE_CHANGES:-yes}")
# Packages come in while the network is there; the tests run without it.
"${inside[@]}" bash /src/scripts/setup-debian.sh
echo "$recipe" >"$made"

echo "Debian 13: $*"
setsid unshare --net -- "${inside[@]}" bash -c 'ip link set lo up && cd /src && exec "$@"' leg "$@" &
leg=$!
wait "$leg"
