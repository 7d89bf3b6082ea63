#!/usr/bin/env bash
# scripts/wine-test.sh itself: a prefix that Wine fails to set up is tried
# once more in a new one, and said; a second failure ends the run before any
# command; and a run leaves nothing of its own in /tmp, Wine's server folder
# included. wineboot is a stand-in on the PATH that fails as often as asked
# and then runs the real one.
#   usage: tests/wine_harness_test.sh <win32 build dir>
set -euo pipefail
export LC_ALL=C
{ [ $# -eq 1 ] && [ -d "$1" ]; } || { sed -n 's/^#   usage: /usage: /p' "$0" >&2; exit 2; }
build=$(cd "$1" && pwd)
harness=$(cd "$(dirname "$0")/.." && pwd)/scripts/wine-test.sh
real_wineboot=$(command -v wineboot)
work=$(mktemp -d /tmp/kelotra-harness.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/wineboot" <<FAKE
#!/usr/bin/env bash
calls=\$((\$(cat "$work/calls" 2>/dev/null || echo 0) + 1))
echo "\$calls" >"$work/calls"
if [ "\$calls" -le "\$FAKE_FAILURES" ]; then
    echo "wine: could not load kernel32.dll, status c0000135" >&2
    exit 1
fi
exec "$real_wineboot" "\$@"
FAKE
chmod +x "$work/bin/wineboot"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# harness FAILURES: runs a command in the harness's environment that says
# where the run keeps its files; its status, output and error stay behind.
harness() {
    rm -f "$work/calls"
    status=0
    FAKE_FAILURES=$1 PATH="$work/bin:$PATH" "$harness" "$build" --exec sh -c \
        'echo "prefix=$WINEPREFIX"
         [ -f "$WINEPREFIX/wineserver" ] && echo "server=${TMPDIR:-/tmp}/$(cat "$WINEPREFIX/wineserver")"
         test -d "$WINEPREFIX/drive_c/windows/system32" && echo set-up' \
        >"$work/out" 2>"$work/err" || status=$?
    calls=$(cat "$work/calls" 2>/dev/null || echo 0)
}
said() { grep -c -F "$1" "$work/err" || true; }

# Nothing of the run is left: its prefix, and the folder of Wine's server,
# which some builds of Wine name in a file "wineserver" in the prefix and
# would otherwise leave in /tmp.
check_left_nothing() {
    local left
    while IFS= read -r left; do
        [ ! -e "$left" ] || fail "$1: the run left $left behind"
    done < <(sed -n 's/^\(prefix\|server\)=//p' "$work/out")
}

harness 0
[ "$status" -eq 0 ] && grep -qx set-up "$work/out" || fail "a first set-up that works: status $status, $(cat "$work/err")"
[ "$calls" -eq 1 ] || fail "a first set-up that works: wineboot ran $calls times"
[ "$(said "trying once more")" -eq 0 ] || fail "a first set-up that works: a retry was said"
check_left_nothing "a first set-up that works"

harness 1
[ "$status" -eq 0 ] && grep -qx set-up "$work/out" || fail "one failed set-up: status $status, $(cat "$work/err")"
[ "$calls" -eq 2 ] || fail "one failed set-up: wineboot ran $calls times"
[ "$(said "wine-test: wineboot could not set up the prefix")" -eq 1 ] &&
    [ "$(said "could not load kernel32.dll")" -eq 1 ] && [ "$(said "wine-test: trying once more in a new prefix")" -eq 1 ] ||
    fail "one failed set-up: the cause and the retry are not said once each: $(cat "$work/err")"
check_left_nothing "one failed set-up"

harness 2
[ "$status" -eq 1 ] || fail "two failed set-ups: status $status, not 1"
[ "$calls" -eq 2 ] || fail "two failed set-ups: wineboot ran $calls times"
[ ! -s "$work/out" ] || fail "two failed set-ups: the command ran: $(cat "$work/out")"
[ "$(said "could not load kernel32.dll")" -eq 2 ] && [ "$(said "trying once more")" -eq 1 ] ||
    fail "two failed set-ups: each failure and one retry are not said: $(cat "$work/err")"

[ "$failures" -eq 0 ] || { echo "wine harness: $failures failures" >&2; exit 1; }
echo "wine harness: a failed prefix set-up is tried once more and said, a second ends the run, nothing is left"
