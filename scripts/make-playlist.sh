#!/usr/bin/env bash
# Writes a playlist of N entries (an .m3u with a title and a length for each),
# to rehearse and measure with a list of a real size:
#
#   usage: scripts/make-playlist.sh N FILE.m3u
#
# Entry K (1-based) is "C:\Music\Artist K\Song K.mp3", titled "Artist K - Song K",
# K % 600 + 60 seconds long, so a script can tell every entry from the others
# and the last one's title is known without reading the file. ASCII only: the
# same bytes in every ANSI code page.
set -euo pipefail
export LC_ALL=C

if [ $# -ne 2 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
    sed -n '4p' "$0" | sed 's/^# *//' >&2
    exit 2
fi
awk -v n="$1" 'BEGIN {
    printf "#EXTM3U\r\n"
    for (k = 1; k <= n; k++)
        printf "#EXTINF:%d,Artist %d - Song %d\r\nC:\\Music\\Artist %d\\Song %d.mp3\r\n", k % 600 + 60, k, k, k, k
}' >"$2"
