#!/usr/bin/env bash
# Every program we ship or run carries its application manifest: resource
# type 24 (RT_MANIFEST), id 1, asking for asInvoker without UI access and
# naming Windows 7, 8, 8.1 and 10/11, so that a 32-bit program is never
# file-virtualised. The resources are read back out of each PE file by the
# toolchain's windres. The check first shows that it refuses a copy of a
# program with its resources removed, and one whose manifest asks for more.
#   usage: tests/manifest_test.sh PROGRAM.exe...
set -euo pipefail
export LC_ALL=C
[ $# -ge 1 ] || { sed -n 's/^#   usage: /usage: /p' "$0" >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)

# What the manifest must say, as it stands in its XML.
required=(
    'requestedExecutionLevel level="asInvoker" uiAccess="false"'
    'supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"' # Windows 7
    'supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"' # Windows 8
    'supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"' # Windows 8.1
    'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' # Windows 10 and 11
)

# The toolchain of a program's bitness, from the machine field of its PE header.
toolchain() {
    local header
    header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
    case $(od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' ') in
        014c) echo i686-w64-mingw32 ;;
        8664) echo x86_64-w64-mingw32 ;;
        *) return 1 ;;
    esac
}

# The text of resource 24/1 of a PE file: windres writes it as a block of
# quoted strings, with "" for a quote and \n for a line end. A file without
# resources gives none.
manifest_of() {
    local prefix
    prefix=$(toolchain "$1") || { echo "not a PE program for x86 or x86-64"; return 1; }
    { "$prefix-windres" -i "$1" -O rc 2>/dev/null || true; } | awk '
        /^1 24( |$)/ { inside = 1; next }
        inside && /^END/ { exit }
        inside && /^ *"/ {
            sub(/^ *"/, ""); sub(/"$/, ""); gsub(/""/, "\""); gsub(/\\n/, "\n")
            printf "%s", $0
        }'
}

# check PROGRAM: empty when its manifest is as required, else why not.
check() {
    local manifest line
    manifest=$(manifest_of "$1") || { echo "$manifest"; return; }
    [ -n "$manifest" ] || { echo "no RT_MANIFEST resource with id 1"; return; }
    for line in "${required[@]}"; do
        grep -qF "<$line" <<<"$manifest" || echo "its manifest lacks <$line"
    done
}

work=$(mktemp -d /tmp/kelotra-manifest.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The check must see the fault in a program like ours: one without
# resources, and one whose manifest asks for the administrator.
prefix=$(toolchain "$1") || { echo "manifest: $1 is not a PE program for x86 or x86-64" >&2; exit 1; }
"$prefix-objcopy" -R .rsrc "$1" "$work/bare.exe"
sed 's/level="asInvoker"/level="requireAdministrator"/' "$source_dir/manifest/program.manifest" >"$work/program.manifest"
cp "$source_dir/manifest/program.rc" "$work/"
printf 'int main(void) { return 0; }\n' >"$work/main.c"
(cd "$work" && "$prefix-windres" program.rc -O coff -o program.o && "$prefix-gcc" -s -o elevated.exe main.c program.o)
[ -n "$(check "$work/bare.exe")" ] || { echo "manifest: the check passes a program without resources" >&2; exit 1; }
grep -q asInvoker <<<"$(check "$work/elevated.exe")" ||
    { echo "manifest: the check passes a manifest that asks for the administrator" >&2; exit 1; }

failures=0
for program in "$@"; do
    findings=$(check "$program")
    [ -z "$findings" ] && continue
    sed "s|^|manifest: $program: |" <<<"$findings" >&2
    failures=$((failures + 1))
done
[ "$failures" -eq 0 ] || exit 1
echo "manifest: $# programs, each asInvoker for Windows 7 to 11"
