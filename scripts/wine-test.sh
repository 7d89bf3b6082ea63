#!/usr/bin/env bash
# Runs the end-to-end tests (e2e_tests.exe: the real kelotra.dll against the
# stand-in player) under Wine, on a private X display and in a fresh, private
# Wine prefix, and removes both afterwards on every way out.
#
#   usage: scripts/wine-test.sh <win32 build dir> [e2e_tests options, e.g. --gtest_filter='Transport*']
#          scripts/wine-test.sh <win32 build dir> --exec COMMAND [ARG...]
#
# --exec runs any command in that environment instead (DISPLAY and WINEPREFIX
# set), e.g. scripts/run-standin.sh. WINE_TEST_DISPLAY=:N uses that display
# instead of a private Xvfb, so that a person can watch. Exit status: the
# tests' (or the command's); 1 when the environment cannot be set up.
set -euo pipefail
# UTF-8, so that Wine can name files in any script on the Unix side; the
# prefix's ANSI code page stays 1252 with it.
export LC_ALL=C.UTF-8

usage() { sed -n '6,7p' "$0" | sed 's/^# *//' >&2; exit 2; }
fail() { echo "wine-test: $*" >&2; exit 1; }

[ $# -ge 1 ] || usage
[ -d "$1" ] || fail "no build directory $1 (build with: cmake --preset win32 -B DIR && cmake --build DIR)"
build=$(cd "$1" && pwd)
shift
for tool in wine wineserver Xvfb timeout; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (scripts/setup.sh installs what is missing)"
done
for file in kelotra.dll player-standin.exe e2e_tests.exe; do
    [ -f "$build/$file" ] || fail "$build/$file is missing: build the win32 preset first"
done

work=$(mktemp -d /tmp/kelotra-wine.XXXXXX)
xvfb_pid=
child=
# No Mono or Gecko to offer; and no debugger, whose crash dialog on the
# private display nobody closes: a program that crashes ends at once.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export HOME=${HOME:-$work}

cleanup() {
    local status=$?
    trap - EXIT INT TERM
    [ -n "$child" ] && kill "$child" 2>/dev/null || true
    wineserver -k >/dev/null 2>&1 || true  # only the server of our own prefix
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs a long step in the background and waits for it, so that a signal
# reaches the trap at once instead of after the step.
run() {
    local status=0
    "$@" &
    child=$!
    wait "$child" || status=$?
    child=
    return "$status"
}

# Polls `test` every 0.1 s for up to `tenths` tenths of a second.
poll() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

display_ready() {
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    [ -S "/tmp/.X11-unix/X$1" ] || return 1
    ! command -v xdpyinfo >/dev/null 2>&1 || xdpyinfo -display ":$1" >/dev/null 2>&1
}

# The first display number without a lock that a new Xvfb really takes: two
# runs at once may race for a number, and the loser moves on.
start_display() {
    local n
    for n in $(seq 100 199); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        if poll 150 display_ready "$n"; then
            export DISPLAY=":$n"
            return 0
        fi
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    done
    echo "wine-test: Xvfb did not start on any free display from :100 to :199; its last words:" >&2
    cat "$work/xvfb.log" >&2
    return 1
}

# A new prefix, and a wine server started with our display: a server left
# from before would keep the display it began with.
start_wine() {
    wineserver -k >/dev/null 2>&1 || true
    if ! run timeout 300 wineboot -i >"$work/wine.log" 2>&1; then
        echo "wine-test: wineboot could not set up the prefix $WINEPREFIX:" >&2
        tr -d '\r' <"$work/wine.log" >&2
        return 1
    fi
    # No window manager runs on the display: a window the X driver leaves to
    # one would wait two seconds for it each time it is hidden or destroyed.
    run timeout 120 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$work/wine.log" 2>&1 ||
        { echo "wine-test: cannot write the prefix's registry" >&2; return 1; }
    # Ready when a program of ours can open its windows on the display.
    if ! run timeout 120 wine "$build/player-standin.exe" --quit >>"$work/wine.log" 2>&1; then
        echo "wine-test: Wine cannot open windows on display $DISPLAY:" >&2
        tr -d '\r' <"$work/wine.log" >&2
        return 1
    fi
}

if [ -n "${WINE_TEST_DISPLAY:-}" ]; then
    export DISPLAY=$WINE_TEST_DISPLAY
else
    start_display || exit 1
fi
start_wine || exit 1

if [ "${1:-}" = --exec ]; then
    shift
    [ $# -ge 1 ] || usage
    "$@"
    exit $?
fi

# Into a file, not a pipe: a stand-in left behind by a killed run would hold
# a pipe open, and the reader would wait for it for ever.
status=0
run timeout --kill-after=10 600 wine "$build/e2e_tests.exe" "$@" >"$work/e2e.log" 2>&1 || status=$?
tr -d '\r' <"$work/e2e.log"
[ "$status" -eq 124 ] && echo "wine-test: e2e_tests.exe did not finish within 10 minutes" >&2
exit "$status"
