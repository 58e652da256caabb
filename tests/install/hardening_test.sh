#!/usr/bin/env bash
# Reads the built program as a distribution's checker does (readelf, nm) and
# checks the hardening the build gives it: a position-independent executable,
# relocations read-only and bound at start (RELRO, BIND_NOW), the stack
# protector, and, where the build optimises, fortified libc calls.
#
#   hardening_test.sh PROGRAM OPTIMISED(1|0)
set -euo pipefail
program=$1
optimised=$2
source "$(dirname "$0")/checks.sh"

header=$(readelf --file-header --wide "$program")
dynamic=$(readelf --dynamic --wide "$program")
segments=$(readelf --program-headers --wide "$program")
imports=$(nm --dynamic --undefined-only "$program")

pie() { grep -q 'Type: *DYN' <<<"$header" && grep -Eq 'FLAGS_1.*\bPIE\b' <<<"$dynamic"; }
relro_now() { grep -q GNU_RELRO <<<"$segments" && grep -Eq '\(FLAGS\).*\bBIND_NOW\b|FLAGS_1.*\bNOW\b' <<<"$dynamic"; }
stack_protector() { grep -q ' __stack_chk_fail@' <<<"$imports"; }
# Every __*_chk import is a call that glibc checks (__stack_chk_fail ends
# in _fail, so it is not among them).
fortified=$( (grep -Eo ' __[a-z0-9_]+_chk@' <<<"$imports" || true) | tr -d ' @' | sort -u | paste -sd ' ')
# A program whose every libc call has its size checked at compile time imports
# no __*_chk at all (the program writes its diagnostics through Qt, not
# printf). Then the build's own flags say that glibc was asked to check:
# every compile of the program's sources has -D_FORTIFY_SOURCE=2 and optimises.
compile_database=$(dirname "$program")/compile_commands.json
fortify_asked() {
  [[ -f $compile_database ]] || return 1
  local commands unasked
  commands=$(grep '"command"' "$compile_database" | grep -v '/tests/\|/bench/\|_autogen/\|qrc_')
  [[ -n $commands ]] || return 1
  unasked=$(grep -v -- '-D_FORTIFY_SOURCE=2' <<<"$commands" || true)
  [[ -z $unasked ]] && ! grep -q -- ' -O0 ' <<<"$commands"
}
fortified_calls() { [[ -n $fortified ]] || fortify_asked; }

check "a position-independent executable" pie
check "relocations read-only (RELRO) and bound at start (BIND_NOW)" relro_now
check "the stack protector (__stack_chk_fail)" stack_protector
if [[ $optimised == 1 ]]; then
  check "fortified libc calls (${fortified:-none imported; the compile flags ask for them})" fortified_calls
fi
summary
