#!/usr/bin/env bash
# Runs the end-to-end tests (e2e_tests.exe: the real kelotra.dll against the
# stand-in player) under Wine, on a private X display, in a fresh, private
# Wine prefix and from a private copy of the programs, and removes them
# afterwards on every way out.
#
#   usage: scripts/wine-test.sh <win32 build dir> [e2e_tests options, e.g. --gtest_filter='Transport*']
#          scripts/wine-test.sh <win32 build dir> --exec COMMAND [ARG...]
#
# --exec runs any command in that environment instead (DISPLAY, WINEPREFIX and
# the locale set), e.g. scripts/run-standin.sh. WINE_TEST_DISPLAY=:N uses that
# display instead of a private Xvfb, so that a person can watch.
# WINE_TEST_CODE_PAGE=N gives Wine the ANSI code page N: 1252 (the default),
# 932, 936, 1251 or 65001; the run stops before any test unless Wine reports
# that code page. Exit status: the tests' (or the command's); 1 when the
# environment cannot be set up.
set -euo pipefail

usage() { sed -n '7,8p' "$0" | sed 's/^# *//' >&2; exit 2; }
fail() { echo "wine-test: $*" >&2; exit 1; }

# Wine takes the ANSI code page from the locale, not from the registry. Each
# locale is UTF-8, so that Wine can name files in any script on the Unix side;
# hi_IN has no ANSI code page of its own, which makes Wine use UTF-8 for it.
code_page=${WINE_TEST_CODE_PAGE:-1252}
case $code_page in
    1252) locale= ;;
    932) locale=ja_JP ;;
    936) locale=zh_CN ;;
    1251) locale=ru_RU ;;
    65001) locale=hi_IN ;;
    *) fail "no locale known for the ANSI code page $code_page (1252, 932, 936, 1251 or 65001)" ;;
esac

[ $# -ge 1 ] || usage
[ -d "$1" ] || fail "no build directory $1 (build with: cmake --preset win32 -B DIR && cmake --build DIR)"
build=$(cd "$1" && pwd)
shift
for tool in wine wineserver Xvfb timeout; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (scripts/setup.sh installs what is missing)"
done
for file in kelotra.dll player-standin.exe e2e_tests.exe code-page.exe; do
    [ -f "$build/$file" ] || fail "$build/$file is missing: build the win32 preset first"
done

work=$(mktemp -d /tmp/kelotra-wine.XXXXXX)
xvfb_pid=
child=
# No Mono or Gecko to offer; no debugger, whose crash dialog on the private
# display nobody closes: a program that crashes ends at once; and no menu
# builder, which the prefix's set-up runs to write menus and file types into
# the home, none of which a test needs.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d"
# A home of the run's own: Wine writes menus, file types and caches under the
# home, which two runs at once must not share, and which are the user's.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache
# Wine keeps its server's socket in a folder of its own under TMPDIR, and
# leaves that folder behind: under the run's folder it goes with the run.
export TMPDIR=$work/tmp
mkdir -p "$HOME" "$TMPDIR"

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

# Ready when our own Xvfb holds the display's lock: a run that started at the
# same moment may hold it, and its socket is then no sign of ours.
display_ready() {
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    [ -S "/tmp/.X11-unix/X$1" ] || return 1
    [ "$(tr -d ' \n' <"/tmp/.X$1-lock" 2>/dev/null)" = "$xvfb_pid" ] || return 1
    ! command -v xdpyinfo >/dev/null 2>&1 || xdpyinfo -display ":$1" >/dev/null 2>&1
}

# Ready, or ended: a loser of the race need not be waited for.
display_settled() { ! kill -0 "$xvfb_pid" 2>/dev/null || display_ready "$1"; }

# The first display number without a lock that a new Xvfb really takes: two
# runs at once may race for a number, and the loser moves on.
start_display() {
    local n
    for n in $(seq 100 199); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        poll 150 display_settled "$n" || true
        if display_ready "$n"; then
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

# The locale of the code page asked for, made into the run's own folder: the
# machine's locales stay as they are.
set_locale() {
    if [ -z "$locale" ]; then
        export LC_ALL=C.UTF-8
        return 0
    fi
    command -v localedef >/dev/null 2>&1 && [ -f "/usr/share/i18n/locales/$locale" ] ||
        { echo "wine-test: no source for the locale $locale (scripts/setup.sh installs the package locales)" >&2; return 1; }
    mkdir -p "$work/locales"
    if ! localedef -i "$locale" -f UTF-8 "$work/locales/$locale.UTF-8" >"$work/localedef.log" 2>&1; then
        echo "wine-test: localedef cannot make the locale $locale.UTF-8:" >&2
        cat "$work/localedef.log" >&2
        return 1
    fi
    # For Wine and the other programs: this shell cannot take a locale from
    # a LOCPATH it set itself, and would only warn about it.
    export LOCPATH=$work/locales
    export LC_ALL=$locale.UTF-8 2>/dev/null
}

# A new prefix, and a wine server started with our display: a server left
# from before would keep the display it began with. Wine now and then fails
# to set up a prefix it has just made, on a busy machine ("could not load
# kernel32.dll"): that is tried once more, in a new prefix, and said; a
# second failure ends the run.
boot_prefix() {
    local try
    wineserver -k >/dev/null 2>&1 || true
    for try in 1 2; do
        run timeout 300 wineboot -i >"$work/wine.log" 2>&1 && return 0
        echo "wine-test: wineboot could not set up the prefix $WINEPREFIX:" >&2
        tr -d '\r' <"$work/wine.log" >&2
        [ "$try" -eq 1 ] || return 1
        echo "wine-test: trying once more in a new prefix" >&2
        # The failed prefix's server first: the new prefix would not name it.
        wineserver -k >/dev/null 2>&1 || true
        rm -rf "$WINEPREFIX"
    done
}

start_wine() {
    boot_prefix || return 1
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
    run timeout 60 wine "$build/code-page.exe" >"$work/code-page" 2>>"$work/wine.log" || true
    local in_force
    in_force=$(tr -d '\r' <"$work/code-page")
    if [ "$in_force" != "$code_page" ]; then
        echo "wine-test: the ANSI code page is '$in_force', not the $code_page asked for (locale $LC_ALL)" >&2
        return 1
    fi
}

if [ -n "${WINE_TEST_DISPLAY:-}" ]; then
    export DISPLAY=$WINE_TEST_DISPLAY
else
    start_display || exit 1
fi
set_locale || exit 1
start_wine || exit 1

if [ "${1:-}" = --exec ]; then
    shift
    [ $# -ge 1 ] || usage
    "$@"
    exit $?
fi

# The programs run from a copy of their own: the cases make scratch folders
# beside them, which two runs of one build at once would otherwise share.
mkdir "$work/programs"
cp "$build"/*.exe "$build"/*.dll "$work/programs/"

# Into a file, not a pipe: a stand-in left behind by a killed run would hold
# a pipe open, and the reader would wait for it for ever.
status=0
run timeout --kill-after=10 600 wine "$work/programs/e2e_tests.exe" "$@" >"$work/e2e.log" 2>&1 || status=$?
tr -d '\r' <"$work/e2e.log"
[ "$status" -eq 124 ] && echo "wine-test: e2e_tests.exe did not finish within 10 minutes" >&2
exit "$status"
