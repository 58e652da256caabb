# shellcheck shell=bash
# Shared by the scripts that run the drill on a Weston of their own, nested in
# a virtual X server or headless. Source it after setting here (this folder):
# it sources x_session.sh (start_x, stop_x and a plain fail, which a script
# may define again), makes a private runtime folder, runtime, names the
# compositor's socket in it, socket, and the file the program's protocol log
# or stderr goes to, log, and sets an exit trap, end_session, that ends the
# program (drill_pid), Weston with every client it launched, and the X
# server, in that order, and removes the folder.
#
#   start_x_without_bus            an X server of its own, no session bus
#   start_weston [WESTON OPTION…]  waits for its socket; sets WESTON_PID

source "$here/../xvfb/x_session.sh"

runtime=$(mktemp -d)
chmod 0700 "$runtime"
socket=drill-$(basename "$runtime")
log=$runtime/protocol.log
drill_pid=
WESTON_PID=

end_session() {
  set +e
  [[ -n $drill_pid ]] && kill -KILL "$drill_pid" 2>/dev/null && wait "$drill_pid" 2>/dev/null
  if [[ -n $WESTON_PID ]]; then
    # Weston's clients are in its process group.
    kill -TERM -- "-$WESTON_PID" 2>/dev/null
    wait "$WESTON_PID" 2>/dev/null
  fi
  stop_x
  rm -rf "$runtime"
  return 0
}
trap end_session EXIT

# The program, and Weston, run as they do where D-Bus is missing.
start_x_without_bus() {
  X_SESSION_BUS=none start_x
  trap end_session EXIT # start_x sets its own
}

# With no configuration and pixman's renderer, in a session of its own
# together with the clients it launches (its shell, its keyboard).
start_weston() {
  XDG_RUNTIME_DIR=$runtime setsid weston --no-config --idle-time=0 --use-pixman --socket="$socket" "$@" \
    >"$runtime/weston.log" 2>&1 &
  WESTON_PID=$!
  for _ in $(seq 300); do
    [[ -S $runtime/$socket ]] && return 0
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.1
  done
  cat "$runtime/weston.log" >&2
  fail "Weston did not start within 30 s"
}
