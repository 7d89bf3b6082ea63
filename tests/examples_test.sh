#!/usr/bin/env bash
# The examples of docs/hosts.md as real programs under Wine, against the
# stand-in player: the C example and, where makensis is installed, the NSIS
# installer call several commands of each family, the UTF-8 twins with a
# Japanese title and a Cyrillic path among them, and what they write must
# equal tests/examples/results.txt, where a {ansi:TEXT} stands for TEXT as the
# ANSI code page in force lets a host read it and a {cp1252:TEXT} for TEXT's
# Windows-1252 bytes read in that code page (WINE_TEST_CODE_PAGE picks it,
# scripts/wine-test.sh). Each also meets a 2,047-character title
# (C reads it whole, NSIS cut to its strings' 1,023 characters), a
# kelotra.dll of the other bitness, which it must refuse with error 193, and
# one without the commands, which it must report. And each starts the
# player itself when none runs: it waits until the player answers and puts
# back only what it read, or says that none came within 10 seconds.
#   usage: tests/examples_test.sh <Windows build dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")

if [ "${1:-}" != --inside ]; then
    { [ $# -eq 1 ] && [ -d "$1" ]; } || { sed -n 's/^#   usage: /usage: /p' "$0" >&2; exit 2; }
    build=$(cd "$1" && pwd)
    for file in kelotra.dll kelotra-example.exe kelotra-call.exe player-standin.exe code-page.exe; do
        [ -f "$build/$file" ] || { echo "examples: $build/$file is missing: build first" >&2; exit 1; }
    done
    exec "$source_dir/scripts/wine-test.sh" "$build" --exec "$here/examples_test.sh" --inside "$build"
fi
build=$2
# shellcheck source=scripts/standin-session.sh
source "$source_dir/scripts/standin-session.sh"

work=$(mktemp -d /tmp/kelotra-examples.XXXXXX)
finish() {
    local status=$?
    standin_stop
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
code_page() { wine_output "$build/code-page.exe"; }

# x86 or x64, from the machine field of a program's PE header.
machine() {
    local header
    header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
    case $(od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' ') in
        014c) echo x86 ;;
        8664) echo x64 ;;
        *) echo unknown ;;
    esac
}
bitness=$(machine "$build/kelotra.dll")
case $bitness in
    x86) own_compiler=i686-w64-mingw32-gcc other_compiler=x86_64-w64-mingw32-gcc nsis_target=() ;;
    x64) own_compiler=x86_64-w64-mingw32-gcc other_compiler=i686-w64-mingw32-gcc
        nsis_target=(-X"Target amd64-unicode") ;;
    *) echo "examples: $build/kelotra.dll is neither x86 nor x64" >&2; exit 1 ;;
esac

# install_folder FOLDER: the player's folder in the Wine registry.
install_folder() {
    timeout 60 wine reg add 'HKCU\Software\Winamp' /ve /d "$1" /f >/dev/null 2>&1 ||
        { echo "examples: cannot register the install folder in the Wine registry" >&2; exit 1; }
}
install_folder 'C:\Program Files\Winamp'

# The player the examples meet: three songs, the second playing at 61.5 s, the
# third with a title that the ANSI code page cannot spell.
songs=(--clock frozen
    --add 'C:\Music\Aurora Quartet\Northern Lights.mp3' 'Aurora Quartet - Northern Lights' 214
    --add 'C:\Music\Kide\Ice Crystals.mp3' 'Kide - Ice Crystals' 187
    --add 'C:\Music\星野\夜空の歌.mp3' '星野 - 夜空の歌' 198
    --select 1 --status playing --position 61500 --stream 48 320 2)
long_caption=$(printf 'x%.0s' $(seq 2047))

# run_host KIND DIR: runs the example of DIR; leaves its exit status in rc,
# and what it wrote, CRs dropped and in UTF-8 (C writes UTF-8, NSIS UTF-16),
# in the file $work/results.
run_host() {
    local kind=$1 dir=$2
    rc=0
    case $kind in
        c)
            (cd "$dir" && timeout 120 wine ./kelotra-example.exe --yes >"$work/raw" 2>"$work/stderr") || rc=$?
            tr -d '\r' <"$work/raw" >"$work/results"
            ;;
        nsis)
            rm -f "$dir/kelotra-results.txt"
            (cd "$dir" && timeout 120 wine ./kelotra-example-setup.exe /S) || rc=$?
            : >"$work/results"
            [ ! -f "$dir/kelotra-results.txt" ] ||
                iconv -f UTF-16 -t UTF-8 "$dir/kelotra-results.txt" | tr -d '\r' >"$work/results" ||
                fail "nsis: kelotra-results.txt is not UTF-16"
            ;;
    esac
}

# run_example KIND DIR STANDIN_ARG...: run_host against a fresh stand-in;
# leaves whether the stand-in then ended on its own in closed.
run_example() {
    local kind=$1 dir=$2
    shift 2
    # Wine reads a program's arguments in the locale's character set, which
    # wine-test.sh makes UTF-8, for the titles and paths in other scripts.
    standin_start "$@" || exit 1
    run_host "$kind" "$dir"
    closed=no
    # Only a run to the end has closed the player.
    [ "$rc" -ne 0 ] || ! standin_wait || closed=yes
    standin_stop
}

# The results that the examples must write, in UTF-8, with each {ansi:TEXT}
# and {cp1252:TEXT} as code-page.exe shows it in the code page in force.
expected_results() {
    local line
    while IFS= read -r line; do
        if [[ $line =~ ^(.*)\{(ansi|cp1252):(.*)\}$ ]]; then
            printf '%s%s\n' "${BASH_REMATCH[1]}" \
                "$(wine_output "$build/code-page.exe" "${BASH_REMATCH[2]}" "${BASH_REMATCH[3]}")"
        else
            printf '%s\n' "$line"
        fi
    done <"$here/examples/results.txt"
}
expected_results >"$work/expected"

# check_example KIND DIR LONGEST: the two runs of one example, whose host
# reads at most LONGEST characters of a result.
check_example() {
    local kind=$1 dir=$2 longest=$3
    run_example "$kind" "$dir" "${songs[@]}"
    [ "$rc" -eq 0 ] || fail "$kind: exit $rc"
    [ "$closed" = yes ] || fail "$kind: the player still runs after CloseWinamp"
    diff -u "$work/expected" "$work/results" >&2 ||
        fail "$kind: the results differ from tests/examples/results.txt (ANSI code page $(code_page))"

    run_example "$kind" "$dir" "${songs[@]}" --caption "$long_caption"
    [ "$rc" -eq 0 ] || fail "$kind, a long title: exit $rc"
    grep -qx "GetTitle() = ${long_caption:0:$longest}" "$work/results" ||
        fail "$kind: a 2,047-character title does not arrive as $longest characters"
}

# check_refused KIND DIR MESSAGE: the example with a library that is not
# kelotra.dll must stop with MESSAGE and exit code 1.
check_refused() {
    local kind=$1 dir=$2 message=$3
    run_example "$kind" "$dir" "${songs[@]}"
    [ "$kind" = c ] && tr -d '\r' <"$work/stderr" >"$work/results"
    [ "$rc" -eq 1 ] || fail "$kind, $message: exit $rc, want 1"
    grep -qx "$message" "$work/results" || fail "$kind: no \"$message\" in: $(cat "$work/results")"
}

# Each example as a user sets it up, with the library DLL.
setup_c() {
    mkdir -p "$1"
    cp "$build/kelotra-example.exe" "$1/"
    cp "$2" "$1/kelotra.dll"
}
# The installer is built where the release package has it, two levels below
# the folder for its bitness.
setup_nsis() {
    mkdir -p "$1" "$1/../../$bitness"
    cp "$source_dir/examples/nsis/kelotra-example.nsi" "$1/"
    cp "$2" "$1/../../$bitness/kelotra.dll"
    (cd "$1" && makensis -V2 "${nsis_target[@]}" kelotra-example.nsi >"$work/makensis.log" 2>&1) ||
        { cat "$work/makensis.log" >&2; fail "makensis cannot build the example for $bitness"; return 1; }
}

# Libraries that are not kelotra.dll, each with what the examples must say:
# one built for the other bitness, one of this bitness without the commands.
wrong_libraries=("$other_compiler" 'cannot load kelotra.dll: error 193'
    "$own_compiler" 'kelotra.dll has no command GetVersio')
# wrong_library COMPILER FILE: a DLL that exports nothing of ours.
wrong_library() {
    command -v "$1" >/dev/null 2>&1 || { echo "examples: no $1; a check with a wrong DLL is skipped"; return 1; }
    printf 'int unused;\n' >"$work/unused.c"
    "$1" -shared -o "$2" "$work/unused.c"
}

# check_host KIND LONGEST: every check of one example.
check_host() {
    local kind=$1 longest=$2 i
    "setup_$kind" "$work/$kind/examples/$kind" "$build/kelotra.dll" &&
        check_example "$kind" "$work/$kind/examples/$kind" "$longest"
    for ((i = 0; i < ${#wrong_libraries[@]}; i += 2)); do
        wrong_library "${wrong_libraries[i]}" "$work/wrong-$i.dll" || continue
        "setup_$kind" "$work/$kind-wrong-$i/examples/$kind" "$work/wrong-$i.dll" &&
            check_refused "$kind" "$work/$kind-wrong-$i/examples/$kind" "${wrong_libraries[i + 1]}"
    done
}

# Without --yes the C example asks before it touches the player: given no
# answer it ends, and nothing reached the player.
check_asks_first() {
    local sent
    standin_start "${songs[@]}" || exit 1
    wine "$build/player-standin.exe" --send log-clear >/dev/null 2>&1
    rc=0
    (cd "$1" && timeout 60 wine ./kelotra-example.exe </dev/null >"$work/raw" 2>"$work/stderr") || rc=$?
    if ! sent=$(wine "$build/player-standin.exe" --send log 2>/dev/null | tr -d '\r'); then
        sent="(the player is gone)"
    fi
    standin_stop
    [ "$rc" -eq 0 ] || fail "c, no answer: exit $rc, want 0"
    grep -q 'Go on?' "$work/stderr" || fail "c: no question before it changes the player"
    [ ! -s "$work/raw" ] || fail "c, no answer: it called commands: $(head -n 3 "$work/raw")"
    [ -z "$sent" ] || fail "c, no answer: the player was sent: $sent"
}

# The folders the examples start a player from: one whose winamp.exe is a
# stand-in, one whose winamp.exe ends at once without a window.
drive_c=$WINEPREFIX/drive_c
mkdir -p "$drive_c/kelotra-player" "$drive_c/kelotra-no-player"
cp "$build/player-standin.exe" "$drive_c/kelotra-player/winamp.exe"
cp "$build/code-page.exe" "$drive_c/kelotra-no-player/winamp.exe"

# run_started KIND DIR FOLDER: runs the example with no player and FOLDER as
# the install folder; leaves in closed whether no player runs after it (and
# closes one that does).
run_started() {
    install_folder "$3"
    run_host "$1" "$2"
    closed=no
    for _ in $(seq 50); do
        [ "$(kelotra_call GetTitle check)" = 0 ] && closed=yes && break
        sleep 0.1
    done
    [ "$closed" = yes ] || kelotra_call CloseWinamp >/dev/null || true
    install_folder 'C:\Program Files\Winamp'
}

# check_starts KIND DIR: the example starts the player, waits until it
# answers and closes it; it never sets the volume to the failure text.
check_starts() {
    local kind=$1 dir=$2
    run_started "$kind" "$dir" 'C:\kelotra-player'
    [ "$rc" -eq 0 ] || fail "$kind, the player started by it: exit $rc: $(tail -n 2 "$work/results")"
    grep -qx 'StartWinamp() = 1' "$work/results" || fail "$kind: it did not start the player"
    local version
    version=$(sed -n '0,/^GetWinampVersion() = /s/^GetWinampVersion() = //p' "$work/results")
    if [ -z "$version" ] || [ "$version" = 0 ]; then
        fail "$kind: the player did not answer after StartWinamp: GetWinampVersion() = $version"
    fi
    ! grep -q '^SetVolume(900)' "$work/results" || fail "$kind: it set the volume to the failure text 900"
    [ "$closed" = yes ] || fail "$kind: the player it started still runs"
}

# check_no_answer KIND DIR MESSAGE: a winamp.exe that never answers: the
# example waits its 10 seconds, says MESSAGE and ends with 1. The same in any
# code page: run under the default one only.
check_no_answer() {
    [ -z "${WINE_TEST_CODE_PAGE:-}" ] || return 0
    local kind=$1 dir=$2 message=$3
    run_started "$kind" "$dir" 'C:\kelotra-no-player'
    [ "$kind" = c ] && tr -d '\r' <"$work/stderr" >>"$work/results"
    [ "$rc" -eq 1 ] || fail "$kind, no player comes: exit $rc, want 1"
    grep -qx "$message" "$work/results" || fail "$kind: no \"$message\" in: $(tail -n 3 "$work/results")"
}

no_answer='the player did not answer within 10 seconds of StartWinamp'
check_host c 2047
check_asks_first "$work/c/examples/c"
check_starts c "$work/c/examples/c"
check_no_answer c "$work/c/examples/c" "$no_answer"
if command -v makensis >/dev/null 2>&1; then
    check_host nsis 1023
    check_starts nsis "$work/nsis/examples/nsis"
    check_no_answer nsis "$work/nsis/examples/nsis" "$no_answer"
else
    echo "examples: makensis is not installed (Debian package nsis); the NSIS example is skipped"
fi

if [ "$failures" -ne 0 ]; then
    echo "examples: $failures failures" >&2
    exit 1
fi
echo "examples: all checks passed ($bitness, ANSI code page $(code_page))"
