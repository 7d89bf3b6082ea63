#!/usr/bin/env bash
# A short scripted session: the real kelotra.dll, called through
# kelotra-call.exe, drives the stand-in player under Wine through every family
# of commands, and prints what each call answered as a table.
#
#   usage: scripts/demo.sh <win32 build dir>
#
# It runs on a private X display and Wine prefix (scripts/wine-test.sh sets
# them up and removes them), registers a sample install folder, starts the
# stand-in with demo/sample.m3u, and at the end saves the table and a
# screenshot of the stand-in's windows (drawn by the stand-in itself, checked
# by scripts/png-check.sh) in demo/ beside the build directory (build/demo
# for build/win32).
set -euo pipefail
set -f  # arguments such as C:\Music\*.mp3 stay as written

here=$(cd "$(dirname "$0")" && pwd)
usage() { sed -n '6p' "$0" | sed 's/^# *//' >&2; exit 2; }
fail() { echo "demo: $*" >&2; exit 1; }

if [ "${1:-}" != --inside ]; then
    { [ $# -eq 1 ] && [ -d "$1" ]; } || usage
    build=$(cd "$1" && pwd)
    [ -f "$build/kelotra-call.exe" ] || fail "$build/kelotra-call.exe is missing: build the win32 preset first"
    out=$(dirname "$build")/demo
    mkdir -p "$out"
    exec "$here/wine-test.sh" "$build" --exec "$here/demo.sh" --inside "$build" "$out"
fi
build=$2
out=$3
table=$out/session.txt
screenshot=$out/standin.png
install_folder='C:\Program Files\Winamp'

# shellcheck source=scripts/standin-session.sh
source "$here/standin-session.sh"

# Results are Windows-1252 bytes; the terminal reads UTF-8.
row() { printf '%-18s %-34s %s\n' "$1" "$2" "$(printf '%s' "$3" | iconv -f WINDOWS-1252 -t UTF-8)"; }

# Runs NAME ARGUMENT pairs in one kelotra-call.exe (one command a line on its
# standard input) and prints a row for each; RESULTS holds what they answered.
session() {
    local pairs=("$@") i
    RESULTS=()
    mapfile -t RESULTS < <(for ((i = 0; i < ${#pairs[@]}; i += 2)); do
        printf '%s %s\n' "${pairs[i]}" "${pairs[i + 1]}"
    done | kelotra_call)
    [ ${#RESULTS[@]} -eq $((${#pairs[@]} / 2)) ] ||
        fail "kelotra-call.exe answered ${#RESULTS[@]} of $((${#pairs[@]} / 2)) commands: ${RESULTS[*]}"
    for ((i = 0; i < ${#pairs[@]}; i += 2)); do row "${pairs[i]}" "${pairs[i + 1]}" "${RESULTS[i / 2]}"; done
}

finish() {
    local status=$?
    standin_stop
    exit "$status"
}
trap finish EXIT

timeout 60 wine reg add 'HKCU\Software\Winamp' /ve /d "$install_folder" /f >/dev/null 2>&1 ||
    fail "cannot register the install folder in the Wine registry"
playlist=$(winepath -w "$here/../demo/sample.m3u" 2>/dev/null | tr -d '\r')
standin_start "$playlist" || exit 1

{
    echo "kelotra.dll against the stand-in player (Wine, display $DISPLAY), playlist demo/sample.m3u"
    echo "install folder registered: HKCU\\Software\\Winamp = $install_folder"
    echo
    row command argument result
    row ------- -------- ------
    session GetVersio '' GetWinampDir '' GetWinampVersion '' GetWinampVersion dec GetListLength ''
    count=${RESULTS[4]}
    titles=()
    for ((k = 1; k <= count; ++k)); do titles+=(GetListTitle "$k"); done
    session "${titles[@]}" Control play GetTitle '' GetTime '' GetPosition ''
    sleep 2  # the position runs with the clock while playing
    session GetPosition '' SetPosition 60 GetPosition '' \
        SetVolume 128 GetVolume '' \
        Control shuffle GetMode shuffle \
        SetListAdd 'C:\Music\Kide\Encore.mp3' GetListLength '' \
        SetListRemove 2 GetListLength '' \
        Control stop GetTitle 'fi' GetTitle ''
} | tee "$table"

# The stand-in draws its own windows; a file left from an earlier run must
# not pass for this one's.
rm -f "$screenshot"
screenshot_in_wine=$(winepath -w "$screenshot" 2>/dev/null | tr -d '\r')
saved=$(timeout 60 wine "$build/player-standin.exe" --send screenshot "$screenshot_in_wine" 2>&1 | tr -d '\r') ||
    fail "the stand-in could not save its screenshot: $saved"
size=$("$here/png-check.sh" "$screenshot") || fail "the screenshot is not a whole PNG"
echo
echo "table:      $table"
echo "screenshot: $screenshot ($size)"
