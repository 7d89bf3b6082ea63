#!/usr/bin/env bash
# scripts/png-check.sh, which the demo trusts to tell a whole PNG: a good
# file passes with its size, and each kind of damage is caught. The files
# were made with another encoder (zlib's compress), so that the checker is
# not only measured against our own writer.
#   usage: tests/png_check_test.sh
set -euo pipefail
export LC_ALL=C
check=$(cd "$(dirname "$0")/.." && pwd)/scripts/png-check.sh
work=$(mktemp -d /tmp/kelotra-png.XXXXXX)
trap 'rm -rf "$work"' EXIT

# 2x1, red: signature, IHDR at 8, IDAT at 33 (its data at 41..53), IEND at 58, 70 bytes.
good=89504e470d0a1a0a0000000d49484452000000020000000108020000007b40e8dd0000000d49444154789c63f8cfc000440008fe01ffc69e79f70000000049454e44ae426082
zero_width=89504e470d0a1a0a0000000d49484452000000000000000108020000007fb538e00000000949444154789c630000000100015eff7df90000000049454e44ae426082
no_data=89504e470d0a1a0a0000000d49484452000000020000000108020000007b40e8dd0000000049454e44ae426082

from_hex() { printf "$(printf '%s' "$1" | sed 's/../\\x&/g')"; }
# The good file with COUNT bytes at OFFSET replaced by HEX.
patched() { from_hex "${good:0:$(($1 * 2))}$3${good:$((($1 + $2) * 2))}"; }

failures=0
expect() {
    local name=$1 want=$2 file=$work/$1.png got status=0
    got=$("$check" "$file" 2>&1) || status=$?
    if { [ "$want" = fail ] && [ "$status" -ne 1 ]; } || { [ "$want" != fail ] && [ "$got" != "$want" ]; }; then
        echo "png-check $name: want $want, got status $status: $got" >&2
        failures=$((failures + 1))
    fi
}

from_hex "$good" >"$work/good.png"
from_hex "$zero_width" >"$work/zero-width.png"
from_hex "$no_data" >"$work/no-data.png"
patched 45 1 00 >"$work/data-changed.png"
patched 54 1 00 >"$work/crc-changed.png"
patched 33 4 ffffffff >"$work/length-past-end.png"
patched 0 1 88 >"$work/signature.png"
patched 12 4 49444154 >"$work/header-not-first.png"
head -c 69 "$work/good.png" >"$work/cut-short.png"
head -c 58 "$work/good.png" >"$work/no-end.png"
{ cat "$work/good.png"; printf x; } >"$work/trailing-byte.png"
: >"$work/empty.png"

expect good 2x1
for name in zero-width no-data data-changed crc-changed length-past-end signature header-not-first cut-short no-end \
    trailing-byte empty missing; do
    expect "$name" fail
done
[ "$failures" -eq 0 ] || exit 1
echo "png-check: all cases right"
