#!/usr/bin/env bash
# Runs a command in ja_JP.UTF-8, where HarfBuzz takes Japanese as the text's
# language from the locale. A machine without that locale has it compiled into
# a folder of the run's own; without Debian's locale sources the run is skipped.
#
#   in_japanese_locale.sh COMMAND…
set -euo pipefail
if locale -a | grep -qix 'ja_JP\.utf-\?8'; then
  exec env LC_ALL=ja_JP.UTF-8 "$@"
fi
folder=$(mktemp -d -t japanese-locale-XXXXXX)
trap 'rm -rf "$folder"' EXIT
if ! localedef -i ja_JP -f UTF-8 "$folder/ja_JP.UTF-8" 2>/dev/null; then
  echo "skipped: no ja_JP locale, which needs Debian's package locales"
  exit 77
fi
LOCPATH=$folder LC_ALL=ja_JP.UTF-8 "$@"
