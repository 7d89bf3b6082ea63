#!/usr/bin/env bash
# kelotra-call.exe under Wine, through the real kelotra.dll: one command, several
# separated by ";", commands from standard input, results byte for byte,
# unknown names and over-long arguments refused, the library taken from the
# program's own folder only. None of it needs a player: GetVersio answers
# alone, and GetTitle without a player shows how its argument arrived.
#   usage: tests/cli_test.sh <win32 build dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
# The display, the prefix and its set-up are wine-test.sh's: one way to make
# them ready, for every suite.
if [ "${1:-}" != --inside ]; then
    { [ $# -eq 1 ] && [ -d "$1" ]; } || { sed -n 's/^#   usage: /usage: /p' "$0" >&2; exit 2; }
    build=$(cd "$1" && pwd)
    [ -f "$build/kelotra-call.exe" ] && [ -f "$build/kelotra.dll" ] || { echo "cli: build $build first" >&2; exit 1; }
    exec "$source_dir/scripts/wine-test.sh" "$build" --exec "$here/cli_test.sh" --inside "$build"
fi
build=$2
exe=$build/kelotra-call.exe
export LC_ALL=C

work=$(mktemp -d /tmp/kelotra-cli.XXXXXX)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# What a failure names: the arguments and the input, long ones cut short.
label() {
    local text="kelotra-call $* <<< '$input'"
    [ ${#text} -le 100 ] || text="${text:0:100}..."
    printf '%s' "$text"
}
shown() { printf '%q' "${1:0:200}"; }

# Runs kelotra-call with standard input from $input; leaves out, err, rc.
input=
run() {
    rc=0
    out=$(cd "$work" && printf '%b' "$input" | timeout 60 wine "$exe" "$@" 2>"$work/stderr") || rc=$?
    err=$(tr -d '\r' <"$work/stderr")
}

# expect_out <expected stdout> <arguments...>: exit 0, nothing on stderr, and
# exactly these bytes on stdout (line ends LF, no CR anywhere).
expect_out() {
    local want=$1
    shift
    run "$@"
    [ "$rc" -eq 0 ] || fail "$(label "$@"): exit $rc, stderr: $err"
    [ -z "$err" ] || fail "$(label "$@"): stderr: $err"
    [ "$out" = "$want" ] || fail "$(label "$@"): got $(shown "$out"), want $(shown "$want")"
}

# expect_refused <exit code> <stderr part> <stdout> <arguments...>
expect_refused() {
    local want_rc=$1 want_err=$2 want=$3
    shift 3
    run "$@"
    [ "$rc" -eq "$want_rc" ] || fail "$(label "$@"): exit $rc, want $want_rc"
    [[ "$err" == *"$want_err"* ]] || fail "$(label "$@"): stderr '$err' lacks '$want_err'"
    [ "$out" = "$want" ] || fail "$(label "$@"): got $(shown "$out"), want $(shown "$want")"
}

not_running_en='Winamp 2.x/5.x is not running!'
not_running_fi=$'Winamp 2.x/5.x ei ole p\xe4\xe4ll\xe4!'
long=$(printf 'x%.0s' $(seq 2047))

# Commands from the command line: words joined by single blanks, ";" between
# commands, empty segments passed over.
input=
expect_out '2.6' GetVersio
expect_out $'2.6\n2.6' GetVersio ';' GetVersio
expect_out $'2.6\n2.6' ';' GetVersio any words ';' ';' GetVersio ';'
expect_out "$not_running_fi" GetTitle fi
expect_out "$not_running_fi" GetTitle FI
expect_out "$not_running_en" GetTitle fi x
expect_out $'2.6\n'"$not_running_fi"$'\n2.6' GetVersio ';' GetTitle fi ';' GetVersio
expect_out '2.6' GetVersio "$long"

# --version names the release, a number of its own beside the contract's 2.6.
release=$(sed -n 's/^project(kelotra VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
expect_out "kelotra-call $release" --version
expect_out "kelotra-call $release" --version GetVersio ';' now
# Other programs' spellings of it are not it, but it is named.
for word in -v version; do
    expect_refused 1 "unknown command \"$word\": did you mean \"--version\"?" '' "$word"
done
expect_refused 1 'unknown verb "version": did you mean "--version"?' '' --encoding utf8 version

# Commands from standard input: the name, one blank, the rest verbatim; a CR
# before the line end is dropped, empty lines are passed over, and "-" asks
# for the same.
for stdin_arg in "" "-"; do
    input='GetVersio\r\n\nGetVersio  some words\nGetTitle fi\r\nGetTitle  fi\nGetTitle fi \nGetVersio'
    expect_out $'2.6\n2.6\n'"$not_running_fi"$'\n'"$not_running_en"$'\n'"$not_running_en"$'\n2.6' $stdin_arg
done
input="GetVersio $long\n"
expect_out '2.6'

# Unknown names and over-long arguments: a message, exit 1. On the command
# line nothing runs; from standard input the lines before it have run.
input=
for name in GetVersion getversio GETVERSIO DllMain ''; do
    expect_refused 1 "unknown command \"$name\"" '' "$name"
done
expect_refused 1 'unknown command "GetTitel"' '' GetVersio ';' GetTitel fi
expect_refused 1 'longer than 2047 characters' '' GetVersio ';' GetVersio "${long}y"
expect_refused 1 'longer than 2047 characters' '' GetVersio "$long" y
input='GetVersio\nGetVersion\nGetVersio\n'
expect_refused 1 'unknown command "GetVersion"' '2.6'
input="GetVersio\nGetVersio ${long}y\nGetVersio\n"
expect_refused 1 'longer than 2047 characters' '2.6'

# The library comes from the program's folder, never from the current one.
mkdir "$work/alone"
cp "$exe" "$work/alone/"
input=
rc=0
out=$(cd "$build" && timeout 60 wine "$work/alone/kelotra-call.exe" GetVersio 2>"$work/stderr") || rc=$?
[ "$rc" -eq 2 ] || fail "a program without kelotra.dll beside it: exit $rc, want 2"
grep -q 'cannot load kelotra.dll' "$work/stderr" || fail "no message for a missing kelotra.dll"

# --help lists every command of the export list, in its order.
run --help
want_names=$(grep -oE '^ *X\([A-Za-z0-9]+\)' "$source_dir/frame/command_list.h" | sed -E 's/ *X\((.*)\)/\1/')
got_names=$(tr -d '\r' <<<"$out" | sed -n 's/^  \([A-Za-z0-9]*\)$/\1/p')
[ "$rc" -eq 0 ] || fail "--help: exit $rc"
[ "$got_names" = "$want_names" ] || fail "--help lists other commands than the export list:
$(diff <(echo "$want_names") <(echo "$got_names"))"

if [ "$failures" -ne 0 ]; then
    echo "cli: $failures failures" >&2
    exit 1
fi
echo "cli: all checks passed"
