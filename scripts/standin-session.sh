# shellcheck shell=bash
# Sourced by the scripts that start the stand-in player under Wine and call
# the library through kelotra-call.exe, inside scripts/wine-test.sh's
# environment. They set `build` (the Windows build dir) first.
#
#   wine_output PROGRAM ARG...  a Windows program's output, CRs dropped
#   kelotra_call ARG...       kelotra-call.exe's output, CRs dropped
#   standin_start ARG...      starts player-standin.exe (STANDIN_PID) and waits
#                             until the library finds its main window
#   standin_wait              waits up to five seconds for it to end
#   standin_stop              asks it to close; ends it by its id if it stays

: "${build:?set build to the Windows build dir before sourcing standin-session.sh}"
STANDIN_PID=

# Into a file, not a pipe: a Wine process that this call happens to start
# (the desktop's explorer.exe) would inherit the pipe and keep it open.
wine_output() {
    local out status=0
    out=$(mktemp)
    timeout 60 wine "$@" >"$out" 2>&1 || status=$?
    tr -d '\r' <"$out"
    rm -f "$out"
    return "$status"
}

kelotra_call() { wine_output "$build/kelotra-call.exe" "$@"; }

standin_running() { [ -n "$STANDIN_PID" ] && kill -0 "$STANDIN_PID" 2>/dev/null; }

standin_start() {
    wine "$build/player-standin.exe" "$@" >/dev/null 2>&1 &
    STANDIN_PID=$!
    for _ in $(seq 100); do
        [ "$(kelotra_call GetTitle check)" != 0 ] && return 0
        standin_running || { echo "${0##*/}: the stand-in player ended at its start" >&2; return 1; }
        sleep 0.2
    done
    echo "${0##*/}: the stand-in player did not open its windows" >&2
    return 1
}

standin_wait() {
    for _ in $(seq 50); do
        standin_running || return 0
        sleep 0.1
    done
    return 1
}

standin_stop() {
    if standin_running; then
        kelotra_call CloseWinamp >/dev/null || true
        standin_wait || kill "$STANDIN_PID" 2>/dev/null || true
    fi
    [ -z "$STANDIN_PID" ] || wait "$STANDIN_PID" 2>/dev/null || true
    STANDIN_PID=
}
