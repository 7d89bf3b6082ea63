#!/usr/bin/env bash
# The release package: a clean release build, then dist/kelotra-<version>.zip
# (kelotra.dll, kelotra-call.exe, player-standin.exe, README.md,
# docs/commands.md) and dist/SHA256SUMS. The same commit gives the same bytes:
# the binaries carry no timestamp or path, and the zip holds its files in a
# fixed order, with the commit's time (SOURCE_DATE_EPOCH when set), fixed
# modes and no extra attributes.
#   usage: scripts/dist.sh <build dir>    (emptied first; e.g. build/dist)
set -euo pipefail
export LC_ALL=C TZ=UTC
source_dir=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || { echo "usage: scripts/dist.sh <build dir>" >&2; exit 2; }
build=$(mkdir -p "$1" && cd "$1" && pwd)
fail() { echo "dist: $*" >&2; exit 1; }

# Only a build directory, or an empty one, is ever emptied.
if [ -n "$(ls -A "$build")" ] && [ ! -f "$build/CMakeCache.txt" ]; then
    fail "$build is not a build directory; refusing to empty it"
fi
[ "$build" != "$source_dir" ] || fail "the build directory cannot be the source tree"

version=$(sed -n 's/.*kLibraryVersion\[\] = "\([^"]*\)";.*/\1/p' "$source_dir/frame/version.cpp")
[ -n "$version" ] || fail "no library version in frame/version.cpp"
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || true)}
[ -n "$epoch" ] || fail "no commit time: set SOURCE_DATE_EPOCH"

rm -rf "$build" && mkdir -p "$build"
(cd "$source_dir" && cmake --preset win32 -B "$build" >/dev/null)
targets=(kelotra kelotra-call)
known_targets=$(cmake --build "$build" --target help)
grep -qw player-standin <<<"$known_targets" && targets+=(player-standin)
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}" >/dev/null

stage=$build/package
mkdir -p "$stage/docs"
cp "$build/kelotra.dll" "$build/kelotra-call.exe" "$source_dir/README.md" "$stage/"
cp "$source_dir/docs/commands.md" "$stage/docs/"
members=(kelotra.dll kelotra-call.exe)
if [[ " ${targets[*]} " == *" player-standin "* ]]; then
    standin=$(find "$build" -name player-standin.exe -not -path '*/CMakeFiles/*' | head -n 1)
    [ -n "$standin" ] || fail "player-standin.exe was not built"
    cp "$standin" "$stage/"
    members+=(player-standin.exe)
fi
members+=(README.md docs/commands.md)
chmod 644 "${members[@]/#/$stage/}"
touch -d "@$epoch" "${members[@]/#/$stage/}"

dist=$source_dir/dist
zip_name=kelotra-$version.zip
mkdir -p "$dist"
rm -f "$dist/$zip_name" "$dist/SHA256SUMS"
(cd "$stage" && zip -X -D -q "$dist/$zip_name" "${members[@]}")
{
    (cd "$dist" && sha256sum "$zip_name")
    (cd "$stage" && sha256sum kelotra.dll)
} >"$dist/SHA256SUMS"
echo "dist: $dist/$zip_name (${members[*]})"
cat "$dist/SHA256SUMS"
