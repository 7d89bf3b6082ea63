#!/usr/bin/env bash
# Starts the stand-in player under Wine and lets a person drive it through the
# real kelotra.dll, one command a line, to watch its window change.
#
#   usage: scripts/run-standin.sh <win32 build dir> [PLAYLIST.m3u | FILE]... [--COMMAND [FIELD]...]...
#
# The arguments after the build directory go to player-standin.exe (see
# standin/README.md), e.g.  scripts/run-standin.sh build/win32 songs.m3u --volume 128
# Then type library commands as kelotra-call.exe takes them:
#   Control play        Control next        Control pause        GetTitle
#   screenshot FILE.png saves a picture of the stand-in's windows
#   quit                (or end of input) closes the stand-in
# It runs on a private Xvfb, to be seen through screenshots; with
# WINE_TEST_DISPLAY=:0 it opens on that display instead.
set -euo pipefail
set -f  # command words are passed on as typed, never as file patterns

usage() { sed -n '5p' "$0" | sed 's/^# *//' >&2; exit 2; }

if [ "${1:-}" != --inside ]; then
    [ $# -ge 1 ] || usage
    [ -d "$1" ] || usage
    build=$(cd "$1" && pwd)
    shift
    exec "$(dirname "$0")/wine-test.sh" "$build" --exec "$(cd "$(dirname "$0")" && pwd)/run-standin.sh" \
        --inside "$build" "$@"
fi
shift
build=$1
shift
# shellcheck source=scripts/standin-session.sh
source "$(dirname "$0")/standin-session.sh"
# No time limit here: a file dialog waits for the person.
call() { wine "$build/kelotra-call.exe" "$@" 2>&1 | tr -d '\r'; }

[ -f "$build/kelotra-call.exe" ] || { echo "run-standin: $build/kelotra-call.exe is missing" >&2; exit 1; }
# Files given by their Linux path are handed over by their Wine path.
arguments=()
for argument in "$@"; do
    if [ -e "$argument" ]; then arguments+=("$(winepath -w "$argument" 2>/dev/null | tr -d '\r')")
    else arguments+=("$argument"); fi
done
standin_start "${arguments[@]}" || exit 1
echo "run-standin: the stand-in runs on display $DISPLAY; type commands, or quit"

while IFS= read -r line; do
    read -r -a words <<<"$line"
    [ ${#words[@]} -eq 0 ] && continue
    case ${words[0]} in
        quit) break ;;
        screenshot)
            [ ${#words[@]} -eq 2 ] || { echo "screenshot FILE.png" >&2; continue; }
            wine "$build/player-standin.exe" --send screenshot "$(winepath -w "${words[1]}" 2>/dev/null | tr -d '\r')" &&
                echo "saved ${words[1]}"
            ;;
        *) call "${words[@]}" ;;
    esac
done

standin_stop
