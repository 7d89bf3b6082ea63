#!/usr/bin/env bash
# The x86 and the x86-64 kelotra.dll give the same bytes: one fixed session of
# every command family (tests/e2e/differential_test.cpp) runs through each
# build's test host and DLL against its own 32-bit stand-in, set up alike, in
# one Wine environment; the two transcripts of results and messages must be
# equal, byte for byte.
#   usage: tests/differential_test.sh <win32 build dir> <win64 build dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] && [ -d "$1" ] && [ -d "$2" ] || { sed -n 7p "$0" | sed 's/^# *//' >&2; exit 2; }
if [ "${3:-}" != --inside ]; then
    exec "$here/../scripts/wine-test.sh" "$1" --exec "$here/differential_test.sh" "$(cd "$1" && pwd)" \
        "$(cd "$2" && pwd)" --inside
fi
x86=$1
x64=$2
work=$(mktemp -d /tmp/kelotra-diff.XXXXXX)
trap 'rm -rf "$work"' EXIT

for build in x86 x64; do
    folder=${!build}
    transcript=$(winepath -w "$work/$build.txt" 2>/dev/null | tr -d '\r')
    KELOTRA_TRANSCRIPT=$transcript WINEDEBUG=-all timeout --kill-after=10 300 \
        wine "$folder/e2e_tests.exe" --gtest_filter='DifferentialTest.*' >"$work/$build.log" 2>&1 ||
        { tr -d '\r' <"$work/$build.log" >&2; echo "differential: the $build session failed" >&2; exit 1; }
    [ -s "$work/$build.txt" ] || { echo "differential: the $build session wrote no transcript" >&2; exit 1; }
done
if ! cmp -s "$work/x86.txt" "$work/x64.txt"; then
    diff "$work/x86.txt" "$work/x64.txt" >&2 || true
    echo "differential: the x86 and x86-64 libraries answered differently (above: < x86, > x86-64)" >&2
    exit 1
fi
echo "differential: $(wc -l <"$work/x86.txt") calls, the same bytes from the x86 and the x86-64 library"
