#!/usr/bin/env bash
# Runs scripts/setup-debian.sh as an ordinary desktop user: a throwaway account
# that may run apt-get through sudo and nothing else as root. With nothing
# missing it needs no sudo at all; a package that is missing (here one made to
# look missing) it installs through sudo; without sudo it names the packages
# to install as root. Needs root to create the account, and removes it again;
# skipped otherwise.
#
#   desktop_user_test.sh SETUP_SCRIPT
set -euo pipefail
setup=$(realpath "$1")
# fail
source "$(dirname "$0")/../harness/harness.sh"
[[ $(id -u) -eq 0 ]] || { echo "skipped: creating a user needs root"; exit 77; }
command -v sudo >/dev/null || { echo "skipped: sudo is not installed"; exit 77; }

scratch=$(mktemp -d)
user=drill-$$-$RANDOM
home=$scratch/home
sudoers=/etc/sudoers.d/$user
cleanup() {
  pkill -KILL -u "$user" 2>/dev/null || true
  userdel --remove "$user" 2>/dev/null || true
  rm -f "$sudoers"
  rm -rf "$scratch"
}
trap cleanup EXIT

useradd --home-dir "$home" --create-home --user-group --shell /bin/bash "$user"
echo "$user ALL=(root) NOPASSWD: /usr/bin/apt-get" >"$sudoers"
chmod 0440 "$sudoers"
visudo --check --quiet --file="$sudoers"
cp "$setup" "$home/setup-debian.sh"

# qt6-wayland looks missing to the script: dpkg-query comes first on its PATH
# and says so; sudo runs apt-get itself with its own PATH, so apt-get sees the
# machine as it is and finds qt6-wayland already there.
tools=$scratch/tools
mkdir "$tools"
cat >"$tools/dpkg-query" <<'EOF'
#!/bin/bash
[[ ${!#} == qt6-wayland ]] && exit 1
exec /usr/bin/dpkg-query "$@"
EOF
chmod 0755 "$scratch" "$tools" "$tools/dpkg-query"

as_user() {
  runuser -u "$user" -- env -i HOME="$home" LANG=C.UTF-8 PATH="$1" /bin/bash "$home/setup-debian.sh"
}

out=$(as_user /usr/bin:/bin 2>&1) || fail "with nothing missing, setup failed as a user: $out"
[[ $out != *Installing* ]] || fail "with nothing missing, setup installed something: $out"
echo "ok: with nothing missing, setup passes as a user without asking for sudo"

out=$(as_user "$tools:/usr/bin:/bin" 2>&1) || fail "setup could not install through sudo: $out"
[[ $out == *"Installing: qt6-wayland"* ]] || fail "setup did not install qt6-wayland: $out"
echo "ok: a missing package is installed through sudo"

# Without sudo on the PATH: only what the script needs besides dpkg-query.
ln -s "$(command -v grep)" "$(command -v id)" "$tools/"
if out=$(as_user "$tools" 2>&1); then
  fail "setup passed without sudo although qt6-wayland is missing: $out"
fi
[[ $out == *"sudo is not installed"*"apt-get install --no-install-recommends qt6-wayland"* ]] ||
  fail "without sudo, setup did not say what to install: $out"
echo "ok: without sudo, setup names the packages to install as root"
