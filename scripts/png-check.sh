#!/usr/bin/env bash
# Checks that a file is a whole PNG without any image tool: the signature,
# IHDR first with a width and a height above 0, each chunk inside the file
# with its CRC-32 right, an IDAT, and IEND last at the very end. Prints
# WIDTHxHEIGHT.
#
#   usage: scripts/png-check.sh FILE.png
#
# The CRC-32 is the one gzip writes at the end of its output, over the same
# bytes; gzip and od are part of every Debian system.
set -euo pipefail
export LC_ALL=C

usage() { sed -n '7p' "$0" | sed 's/^# *//' >&2; exit 2; }
fail() { echo "png-check: $file: $*" >&2; exit 1; }

[ $# -eq 1 ] || usage
file=$1
[ -f "$file" ] || fail "no such file"
size=$(stat -c %s "$file")

# COUNT bytes at OFFSET, as they are; as decimal numbers, one a line.
slice() { dd if="$file" iflag=skip_bytes,count_bytes skip="$1" count="$2" bs=65536 status=none; }
bytes() { od -An -v -tu1 -j "$1" -N "$2" "$file" | tr -s ' ' '\n' | sed '/^$/d'; }
# Four bytes at OFFSET, most significant first.
big_endian() { bytes "$1" 4 | { value=0; while read -r b; do value=$((value * 256 + b)); done; echo "$value"; }; }
# The CRC-32 of COUNT bytes at OFFSET: gzip's trailer holds it least significant first.
crc32() {
    slice "$1" "$2" | gzip -1 -c | tail -c 8 | od -An -v -tu1 |
        { read -r b0 b1 b2 b3 _; echo $(((b3 << 24) | (b2 << 16) | (b1 << 8) | b0)); }
}

[ "$size" -ge 8 ] && [ "$(bytes 0 8 | tr '\n' ' ')" = "137 80 78 71 13 10 26 10 " ] || fail "no PNG signature"
at=8
chunks=0
seen_data=no
width=0
height=0
while :; do
    [ $((size - at)) -ge 12 ] || fail "a chunk is cut short at byte $at"
    length=$(big_endian "$at")
    type=$(slice $((at + 4)) 4 | tr -d '\000')
    [[ $type =~ ^[A-Za-z]{4}$ ]] || fail "no chunk type at byte $((at + 4))"
    [ "$length" -le $((size - at - 12)) ] || fail "chunk $type of $length bytes runs past the end"
    [ "$(crc32 $((at + 4)) $((length + 4)))" = "$(big_endian $((at + 8 + length)))" ] || fail "chunk $type: CRC mismatch"
    if [ $chunks -eq 0 ]; then
        [ "$type" = IHDR ] && [ "$length" -eq 13 ] || fail "the first chunk is not a header"
        width=$(big_endian $((at + 8)))
        height=$(big_endian $((at + 12)))
        [ "$width" -gt 0 ] && [ "$height" -gt 0 ] || fail "the image is ${width}x${height}"
    fi
    [ "$type" = IDAT ] && seen_data=yes
    chunks=$((chunks + 1))
    at=$((at + 12 + length))
    [ "$type" = IEND ] && break
done
[ "$seen_data" = yes ] || fail "no image data"
[ "$at" -eq "$size" ] || fail "$((size - at)) bytes after the end"
echo "${width}x${height}"
