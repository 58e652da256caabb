# Sourced by the release tests: each check runs to the end and counts, so that
# one run names every property that is missing, not only the first.
passed=0 failed=0
check() { # check WHAT COMMAND [ARG...]
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
    passed=$((passed + 1))
  else
    echo "FAIL: $what" >&2
    failed=$((failed + 1))
  fi
}
# The closing line, and the script's status.
summary() {
  echo "$passed passed, $failed failed"
  ((failed == 0))
}
