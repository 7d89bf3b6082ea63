#!/usr/bin/env bash
# The packaging empties only a folder that it made itself: a folder with
# anything in it but without its marker (files of one's own, a CMake build
# folder, the source tree) is refused with exit 1 and left exactly as it was,
# before anything is built.
#   usage: tests/dist_guard_test.sh
set -euo pipefail
export LC_ALL=C
source_dir=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "dist guard: $*" >&2; exit 1; }

work=$(mktemp -d /tmp/kelotra-dist-guard.XXXXXX)
trap 'rm -rf "$work"' EXIT

# A tree of the script alone: should the guard let a folder through, the run
# empties it (which the check sees) and then stops at the missing sources,
# without building anything or writing to this tree's dist/.
tree=$work/tree
mkdir -p "$tree/scripts"
cp "$source_dir/scripts/dist.sh" "$tree/scripts/"
cp "$source_dir/CMakeLists.txt" "$tree/"
export SOURCE_DATE_EPOCH=1700000000

mkdir -p "$work/own/notes" "$work/cmake-build/CMakeFiles"
echo "my notes" >"$work/own/notes/todo.txt"
echo "CMAKE_HOME_DIRECTORY:INTERNAL=$tree" >"$work/cmake-build/CMakeCache.txt"

for folder in "$work/own" "$work/cmake-build" "$tree"; do
    before=$(cd "$folder" && find . -exec ls -ld --time-style=+%s {} + | LC_ALL=C sort)
    status=0
    "$tree/scripts/dist.sh" "$folder" >"$work/out" 2>&1 || status=$?
    after=$(cd "$folder" && find . -exec ls -ld --time-style=+%s {} + | LC_ALL=C sort)
    [ "$status" -eq 1 ] || fail "$folder: exit $status, want 1: $(cat "$work/out")"
    grep -q "refusing to empty it\|cannot be the source tree" "$work/out" || fail "$folder: no refusal in: $(cat "$work/out")"
    [ "$before" = "$after" ] || fail "$folder was changed"
    [ ! -e "$tree/dist" ] || fail "$folder: something was packaged"
done
echo "dist guard: a folder not made by the packaging is refused and left as it was"
