#!/usr/bin/env bash
# The release package: clean release builds for x86 and x86-64, then
# dist/kelotra-<version>.zip (x86/ and x64/, each with kelotra.dll and
# kelotra-call.exe, for hosts of that bitness; the 32-bit player-standin.exe;
# README.md, LICENSE, CHANGELOG.md, docs/ and examples/) and dist/SHA256SUMS. The
# package's README.md is RELEASE-README.md, written for those who download it;
# the repository's README.md is for its developers. The same commit gives the
# same bytes:
# the binaries carry no timestamp or path, and the zip holds its files in a
# fixed order, with the commit's time (SOURCE_DATE_EPOCH when set), fixed
# modes and no extra attributes.
#   usage: scripts/dist.sh <build dir>    (emptied first; e.g. build/dist)
# JOBS, when set, is the number of parallel build jobs (all cores otherwise).
# The build dir must be empty or one this script made: it leaves a marker
# file there, so that a second run may empty it and a folder of anyone
# else's is never emptied.
set -euo pipefail
export LC_ALL=C TZ=UTC
source_dir=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || { echo "usage: scripts/dist.sh <build dir>" >&2; exit 2; }
build=$(mkdir -p "$1" && cd "$1" && pwd)
fail() { echo "dist: $*" >&2; exit 1; }

marker=$build/.kelotra-dist
if [ -n "$(ls -A "$build")" ] && [ ! -f "$marker" ]; then
    fail "$build was not made by scripts/dist.sh (it has no .kelotra-dist); refusing to empty it"
fi
[ "$build" != "$source_dir" ] || fail "the build directory cannot be the source tree"

# The release number, from the project's version (GetVersio's is the contract's).
version=$(sed -n 's/^project(kelotra VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
[ -n "$version" ] || fail "no project version in CMakeLists.txt"
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || true)}
[ -n "$epoch" ] || fail "no commit time: set SOURCE_DATE_EPOCH"

rm -rf "$build" && mkdir -p "$build"
# Marked before anything is built, so that an interrupted run can be rerun.
echo "made by kelotra's scripts/dist.sh, which empties this folder on its next run" >"$marker"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
stage=$build/package
# One build per bitness, each into its package folder; the stand-in, a 32-bit
# program for both, comes from the x86 build.
for preset in win32:x86 win64:x64; do
    folder=${preset#*:}
    preset=${preset%:*}
    (cd "$source_dir" && cmake --preset "$preset" -B "$build/$preset" >/dev/null)
    cmake --build "$build/$preset" -j "$jobs" --target kelotra kelotra-call >/dev/null
    mkdir -p "$stage/$folder"
    cp "$build/$preset/kelotra.dll" "$build/$preset/kelotra-call.exe" "$stage/$folder/"
done
cmake --build "$build/win32" -j "$jobs" --target player-standin >/dev/null
cp "$build/win32/player-standin.exe" "$stage/"

cp "$source_dir/RELEASE-README.md" "$stage/README.md"
docs=(README.md LICENSE CHANGELOG.md)
while IFS= read -r doc; do docs+=("$doc"); done < <(cd "$source_dir" && find docs examples -type f ! -name CMakeLists.txt ! -path '*/__pycache__/*' | LC_ALL=C sort)
for doc in "${docs[@]:1}"; do
    mkdir -p "$stage/$(dirname "$doc")"
    cp "$source_dir/$doc" "$stage/$doc"
done
members=(x86/kelotra.dll x86/kelotra-call.exe x64/kelotra.dll x64/kelotra-call.exe player-standin.exe "${docs[@]}")
chmod 644 "${members[@]/#/$stage/}"
touch -d "@$epoch" "${members[@]/#/$stage/}"

dist=$source_dir/dist
zip_name=kelotra-$version.zip
mkdir -p "$dist"
rm -f "$dist/$zip_name" "$dist/SHA256SUMS"
(cd "$stage" && zip -X -D -q "$dist/$zip_name" "${members[@]}")
{
    (cd "$dist" && sha256sum "$zip_name")
    (cd "$stage" && sha256sum x86/kelotra.dll x64/kelotra.dll)
} >"$dist/SHA256SUMS"
echo "dist: $dist/$zip_name (${members[*]})"
cat "$dist/SHA256SUMS"
