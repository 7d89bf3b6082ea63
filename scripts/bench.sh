#!/usr/bin/env bash
# What kelotra.dll costs: its size and imports, whether its commands touch the
# heap (statically, from the objects, and counted at run time against the
# fake player), and the time of each command under Wine against the stand-in
# player beside the calls no implementation can do without.
#
#   usage: scripts/bench.sh <win32 build dir> <native build dir> [ROUNDS] [win64 build dir]
#
# With a win64 build the x86-64 library is measured the same way, from a
# 64-bit process against the same 32-bit stand-in. The goals are reported,
# never asserted: each command at most 1.05 times its required calls, the DLL
# at most 32 KiB, imports of Windows system DLLs only, no heap allocation in
# any call. The timings run on a private X display and Wine prefix
# (scripts/wine-test.sh) with a sample install folder registered.
set -euo pipefail
export LC_ALL=C.UTF-8

here=$(cd "$(dirname "$0")" && pwd)
usage() { sed -n '7p' "$0" | sed 's/^# *//' >&2; exit 2; }
fail() { echo "bench: $*" >&2; exit 1; }

if [ "${1:-}" = --inside ]; then
    # Under Wine: the folder that GetWinampDir and StartWinamp read, then the timings.
    timeout 60 wine reg add 'HKCU\Software\Winamp' /ve /d 'C:\Program Files\Winamp' /f >/dev/null 2>&1 ||
        fail "cannot register the install folder in the Wine registry"
    set +e
    timeout --kill-after=10 900 wine "$2/kelotra-bench.exe" "${3:-}" 2>&1 | tr -d '\r'
    exit "${PIPESTATUS[0]}"
fi

# kelotra-call's verb mode: `now` with every field against the same library
# calls made directly, the time from a signal to the follower's line, and the
# CPU time of idle followers as Linux counts it, in its clock ticks.
if [ "${1:-}" = --inside-controller ]; then
    set +e
    timeout --kill-after=10 420 wine "$2/kelotra-controller-bench.exe" "${3:-}" "" "$(getconf CLK_TCK)" 2>&1 |
        tr -d '\r'
    exit "${PIPESTATUS[0]}"
fi

# Playlists of a real size: the list commands, kelotra-call's list and find,
# and the stand-in's requests and idle CPU, from the N-entry playlists given
# as N and a path, the first of them the baseline of a request.
if [ "${1:-}" = --inside-scale ]; then
    build=$2
    shift 2
    set +e
    timeout --kill-after=10 600 wine "$build/kelotra-scale-bench.exe" "$(getconf CLK_TCK)" "$@" 2>&1 | tr -d '\r'
    exit "${PIPESTATUS[0]}"
fi

{ [ $# -ge 2 ] && [ -d "$1" ] && [ -d "$2" ]; } || usage
win32=$(cd "$1" && pwd)
native=$(cd "$2" && pwd)
rounds=${3:-}
win64=
if [ -n "${4:-}" ]; then
    [ -d "$4" ] || usage
    win64=$(cd "$4" && pwd)
fi
for file in "$win32/kelotra.dll" "$win32/kelotra-bench.exe" "$native/libkelotra_core.a" "$native/allocation_count" \
    ${win64:+"$win64/kelotra.dll" "$win64/kelotra-bench.exe"}; do
    [ -f "$file" ] || fail "$file is missing: build the presets first (make win32 win64 native)"
done
pick() { command -v "$1" 2>/dev/null || echo "$2"; }
mingw_nm=$(pick i686-w64-mingw32-nm nm)
mingw_filt=$(pick i686-w64-mingw32-c++filt c++filt)

heading() { printf '\n== %s\n' "$*"; }
# One item a line in, a list out, folded and indented by `indent`.
listed() { awk 'NR > 1 { printf ", " } { printf "%s", $0 } END { print "" }' | fold -s -w 104 | sed "s/^/${1:-   }/"; }

# Symbols that reach the heap, raw or decorated (_malloc, __imp__HeapAlloc@12,
# operator new and delete in any form).
allocating='(^|_)(malloc|calloc|realloc|free|strdup|strndup|aligned_alloc|posix_memalign|memalign|valloc|HeapAlloc|HeapReAlloc|LocalAlloc|LocalReAlloc|GlobalAlloc|GlobalReAlloc|VirtualAlloc|CoTaskMemAlloc)(@[0-9]+)?$|_Zn[wa]|_Zd[la]'

# What a set of objects needs from outside itself: every undefined symbol that
# none of them defines.
external_symbols() {
    local nm=$1
    shift
    comm -23 <("$nm" -u "$@" | awk 'NF == 2 && $1 == "U" { print $2 }' | sort -u) \
        <("$nm" --defined-only "$@" | awk 'NF == 3 { print $3 }' | sort -u)
}

# Lists what the objects need, and which of it allocates.
report_objects() {
    local label=$1 nm=$2 filt=$3
    shift 3
    local symbols instrumentation
    symbols=$(external_symbols "$nm" "$@")
    instrumentation=$(grep -cE '^_*(asan|ubsan|sanitizer)_' <<<"$symbols" || true)
    echo "$label need from outside themselves:"
    grep -vE '^_*(asan|ubsan|sanitizer)_' <<<"$symbols" | "$filt" -p | listed
    [ "$instrumentation" -eq 0 ] || echo "   (and $instrumentation symbols of the sanitizers' instrumentation)"
    local found
    found=$(grep -E "$allocating" <<<"$symbols" || true)
    if [ -z "$found" ]; then
        echo "   heap: none of them is an allocation function (malloc, calloc, realloc, operator new, HeapAlloc...)"
    else
        echo "   heap: (!) references to allocation functions:" "$(listed '' <<<"$found")"
    fi
}

# Size and imports of one build's DLL; adds its heap imports to crt_heap.
report_dll() {
    local dll=$1 objdump=$2 label=$3
    heading "kelotra.dll ($label)"
    size=$(stat -c %s "$dll")
    awk -v s="$size" 'BEGIN { printf "size: %d bytes = %.1f KiB (goal: at most 32 KiB: %s)\n", s, s / 1024, s <= 32768 ? "met" : "(!) missed" }'
    imports=$("$objdump" -p "$dll" | awk '
        /DLL Name:/ { dll = $3; order[++n] = dll; next }
        /^[[:space:]]*$/ { dll = "" }
        dll != "" && NF == 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ { names[dll] = names[dll] " " $3 }
        END { for (i = 1; i <= n; ++i) print order[i] ":" names[order[i]] }')
    echo "imports:"
    while IFS=: read -r name functions; do
        echo "   $name"
        tr ' ' '\n' <<<"${functions# }" | listed '      '
    done <<<"$imports"
    system_dlls='^(kernel32|user32|advapi32|shell32|comdlg32|gdi32|msvcrt|ntdll)\.dll$'
    others=$(cut -d: -f1 <<<"$imports" | grep -viE "$system_dlls" || true)
    if [ -z "$others" ]; then
        echo "   all of them Windows system DLLs (msvcrt.dll included: it ships with Windows)"
    else
        echo "   (!) not Windows system DLLs:" "$(listed '' <<<"$others")"
    fi
    crt_heap+=$(cut -d: -f2 <<<"$imports" | tr ' ' '\n' | grep -E "$allocating" | paste -sd' ' || true)
}

crt_heap=

report_dll "$win32/kelotra.dll" "$(pick i686-w64-mingw32-objdump objdump)" x86
[ -z "$win64" ] || report_dll "$win64/kelotra.dll" "$(pick x86_64-w64-mingw32-objdump objdump)" x86-64

heading "heap allocation, static: the command objects"
# One build's DLL objects: folder, nm, c++filt, label.
report_dll_objects() {
    local dll_objects
    mapfile -t dll_objects < <(find "$1/CMakeFiles/kelotra.dir" -name '*.obj' | sort)
    [ ${#dll_objects[@]} -gt 0 ] || fail "no objects of kelotra.dll under $1/CMakeFiles/kelotra.dir"
    report_objects "the ${#dll_objects[@]} objects of kelotra.dll (mingw, $4)" "$2" "$3" "${dll_objects[@]}"
}
report_dll_objects "$win32" "$mingw_nm" "$mingw_filt" i686
[ -z "$win64" ] || report_dll_objects "$win64" "$(pick x86_64-w64-mingw32-nm nm)" \
    "$(pick x86_64-w64-mingw32-c++filt c++filt)" x86-64
report_objects "the $(ar t "$native/libkelotra_core.a" | wc -l) objects of libkelotra_core.a (native: the command logic)" \
    nm c++filt "$native/libkelotra_core.a"
if [ -n "$crt_heap" ]; then
    echo "The DLL still imports $crt_heap: no object above references them, so they belong to the mingw"
    echo "start-up code linked into every DLL (its atexit and thread-local tables, set up when the DLL is"
    echo "loaded and released when it is unloaded), not to any command call."
fi

heading "heap allocation, dynamic: every command against the fake player (native)"
"$native/allocation_count"

# The library's own cost: the command logic natively, optimised, against a
# platform that answers at once. Goals: at most 1 us per call for the ANSI
# commands, 2.5 us for the twins and the tag commands, each marked against its own.
heading "time per call natively, against the null platform: the library's own cost"
[ -x "$native/native_bench" ] || fail "$native/native_bench is missing: build the native preset first (make native)"
"$native/native_bench"

for build in "$win32" ${win64:+"$win64"}; do
    [ "$build" = "$win32" ] && bits="x86, from a 32-bit process" || bits="x86-64, from a 64-bit process"
    heading "time per call under Wine, against the 32-bit stand-in player: kelotra.dll for $bits"
    [ -f "$build/player-standin.exe" ] || fail "$build/player-standin.exe is missing"
    "$here/wine-test.sh" "$build" --exec "$here/bench.sh" --inside "$build" "$rounds"
done
echo
echo "raw: as many bare SendMessageA round trips as the command sent messages; req: the Win32 calls the"
echo "command is required to make on that path, made directly in the same order; cmd/req and cmd/raw: the"
echo "command's call divided by that baseline's in the same round, median over the rounds (\"-\" where"
echo "there is nothing to divide by). Goal: cmd/req at most 1.05. Times vary from run to run under Wine:"
echo "compare within one run."

heading "kelotra-call: now with every field, a signal to the follower's line, and idle followers, under Wine"
if [ -f "$win32/kelotra-controller-bench.exe" ]; then
    "$here/wine-test.sh" "$win32" --exec "$here/bench.sh" --inside-controller "$win32" "$rounds"
else
    echo "(!) $win32/kelotra-controller-bench.exe is missing"
fi

heading "at scale, under Wine: playlists of 100, 10,000 and 50,000 entries, the stand-in's windows shown and hidden"
if [ -f "$win32/kelotra-scale-bench.exe" ]; then
    echo "goals: the library's list commands and the search at most 1.05 times the calls they must make; kelotra-call"
    echo "list and find at most 1.1 times a kelotra-call status plus the library calls they make; a request to the"
    echo "stand-in at 50,000 entries at most 1.2 times one at 10; the stand-in idle at most 1% of one core"
    playlists=$(mktemp -d)
    trap 'rm -rf "$playlists"' EXIT
    scale=()
    for size in 10 100 10000 50000; do
        "$here/make-playlist.sh" "$size" "$playlists/$size.m3u"
        # Wine's Z: drive is the Linux root.
        path="Z:$playlists/$size.m3u"
        scale+=("$size" "${path//\//\\}")
    done
    "$here/wine-test.sh" "$win32" --exec "$here/bench.sh" --inside-scale "$win32" "${scale[@]}"
else
    echo "(!) $win32/kelotra-scale-bench.exe is missing"
fi
