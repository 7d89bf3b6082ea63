#!/usr/bin/env bash
# The release package is reproducible: two release builds of the same tree, from
# source folders of different absolute paths into different build folders,
# give the same zip, member for member and byte for byte; and the packaging
# run again into the folder it made succeeds and gives the same zip and
# SHA256SUMS. And the DLL shows the release's version in its fixed and its
# text fields, the package's docs link only to what it holds
# (tests/dist_content_test.sh), and its programs carry their manifest
# (tests/manifest_test.sh).
#   usage: tests/reproducible_test.sh
set -euo pipefail
export LC_ALL=C
source_dir=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "reproducible: $*" >&2; exit 1; }

work=$(mktemp -d /tmp/kelotra-repro.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The time the package's files carry; any fixed one will do for the check.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || echo 1700000000)}

version=$(sed -n 's/^project(kelotra VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "the project version in CMakeLists.txt is '$version', not N.N.N"
zip_name=kelotra-$version.zip

# package TREE: the packaging of TREE into TREE-build.
package() {
    "$1/scripts/dist.sh" "$1-build" >"$1.log" 2>&1 || { cat "$1.log" >&2; fail "dist.sh failed in $1"; }
}
# same_package FIRST SECOND WHAT: the two dist folders hold the same zip and SHA256SUMS.
same_package() {
    if ! cmp -s "$1/$zip_name" "$2/$zip_name"; then
        rm -rf "$work/x" "$work/y" && mkdir "$work/x" "$work/y"
        (cd "$work/x" && unzip -q "$1/$zip_name")
        (cd "$work/y" && unzip -q "$2/$zip_name")
        diff -r "$work/x" "$work/y" >&2 || fail "$3: the packages hold different files (above)"
        fail "$3: the packages hold the same files but differ in their zip bytes"
    fi
    cmp -s "$1/SHA256SUMS" "$2/SHA256SUMS" || fail "$3: SHA256SUMS differ"
}

trees=("$work/a/src" "$work/a-longer-folder/with/another-name")
for tree in "${trees[@]}"; do
    mkdir -p "$tree"
    tar -C "$source_dir" --exclude=./build --exclude=./dist --exclude=./.git -cf - . | tar -C "$tree" -xf -
    package "$tree"
done
first=${trees[0]}/dist
second=${trees[1]}/dist
same_package "$first" "$second" "two source folders"

# The second run empties the folder the first one made and builds anew.
cp -r "$first" "$work/first-run"
package "${trees[0]}"
same_package "$work/first-run" "$first" "two runs into one folder"
(cd "$first" && sha256sum -c --quiet <(head -n 1 SHA256SUMS)) || fail "SHA256SUMS does not match the zip"

members=$(unzip -Z1 "$first/$zip_name")
for member in x86/kelotra.dll x86/kelotra-call.exe x64/kelotra.dll x64/kelotra-call.exe player-standin.exe \
    README.md LICENSE CHANGELOG.md docs/commands.md; do
    grep -qx "$member" <<<"$members" || fail "the package lacks $member"
done

# Each DLL is of its folder's bitness.
unzip -q "$first/$zip_name" -d "$work/unpacked"
file_header() { objdump -f "$1" 2>/dev/null || x86_64-w64-mingw32-objdump -f "$1"; }
grep -q 'pei-i386' <<<"$(file_header "$work/unpacked/x86/kelotra.dll")" || fail "x86/kelotra.dll is not for x86"
grep -q 'pei-x86-64' <<<"$(file_header "$work/unpacked/x64/kelotra.dll")" || fail "x64/kelotra.dll is not for x86-64"

"$source_dir/tests/dist_content_test.sh" "$work/unpacked" "$version" || fail "the package's contents (above)"
"$source_dir/tests/manifest_test.sh" "$work/unpacked/x86/kelotra-call.exe" "$work/unpacked/x64/kelotra-call.exe" \
    "$work/unpacked/player-standin.exe" >/dev/null || fail "the package's programs lack their manifest (above)"

# The version resource of both: FILEVERSION and PRODUCTVERSION
# major,minor,patch,0 and the text fields, the release's number.
IFS=. read -r major minor patch <<<"$version"
fixed_part() { printf ' %08x %08x' $(((major << 16) | minor)) $((patch << 16)); }
want_fixed="$(fixed_part)$(fixed_part)"
for dll in "$work/unpacked/x86/kelotra.dll" "$work/unpacked/x64/kelotra.dll"; do
    name=${dll#"$work/unpacked/"}
    signature=$(grep -obUaP '\xbd\x04\xef\xfe' "$dll" | cut -d: -f1)
    [ -n "$signature" ] || fail "$name has no version resource"
    fixed=$(od -An -tx4 -j $((signature + 8)) -N 16 "$dll")
    [ "$fixed" = "$want_fixed" ] || fail "$name: fixed file and product version are$fixed, want$want_fixed"
    texts=$(strings -el -n 3 "$dll")
    for field in FileVersion ProductVersion OriginalFilename ProductName; do
        case $field in
            OriginalFilename) want=kelotra.dll ;;
            ProductName) want=kelotra ;;
            *) want=$version ;;
        esac
        got=$(grep -A1 -x "$field" <<<"$texts" | sed -n 2p)
        [ "$got" = "$want" ] || fail "$name version resource: $field is '$got', want '$want'"
    done
done
echo "reproducible: $zip_name built in two trees and twice in one folder, same bytes ($(head -c 16 "$first/SHA256SUMS")...); version $version"
