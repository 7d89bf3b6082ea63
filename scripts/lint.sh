#!/usr/bin/env bash
# The house rules: clang-format applied, clang-tidy and cppcheck clean.
# Usage: scripts/lint.sh <native build dir> <win32 build dir> [win64 build dir]   (for their compile databases)
# The x86-64 build reads the same sources; only its own files (*_x64.cpp) are
# linted there.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/native}
win32=${2:-build/win32}
win64=${3:-build/win64}

mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.c' | grep -v '^tests/fuzz/corpus/')
[ ${#sources[@]} -gt 0 ] || { echo "lint: no sources" >&2; exit 1; }

echo "lint: clang-format (${#sources[@]} files)"
clang-format --dry-run --Werror "${sources[@]}" || { [ -n "${LINT_NO_FORMAT:-}" ] || exit 1; }

# The project's code as each toolchain builds it: the command logic and its
# native tests from the native build's compile database, the Windows-only
# files with the mingw-w64 headers. One clang-tidy per file, in parallel.
mapfile -t portable < <(git ls-files 'frame/*.cpp' 'player/*.cpp' 'commands/*.cpp' 'desktop/*.cpp' \
    'tests/unit/*.cpp' 'tests/fake/*.cpp' 'tests/bench/allocation_count.cpp' 'tests/bench/native_bench.cpp' \
    'tests/bench/null_platform.cpp' | grep -v '^frame/exports.cpp$')
mapfile -t windows < <(git ls-files 'platform/win32.cpp' 'frame/exports.cpp' 'standin/*.cpp' 'tools/*.cpp' \
    'tests/e2e/*.cpp' 'tests/bench/*.cpp' | grep -vxFf <(printf '%s\n' "${portable[@]}") | grep -v '_x64\.cpp$')
mapfile -t windows64 < <(git ls-files '*_x64.cpp')
mingw=/usr/lib/gcc/i686-w64-mingw32/12-win32
mingw64=/usr/lib/gcc/x86_64-w64-mingw32/12-win32
jobs=$(nproc 2>/dev/null || echo 2)
echo "lint: clang-tidy (${#portable[@]} portable, ${#windows[@]} Windows files, ${#windows64[@]} x86-64 files)"
printf '%s\0' "${portable[@]}" | xargs -0 -n 1 -P "$jobs" clang-tidy --quiet -p "$native" 2>/dev/null
# clang reads the mingw-w64 build's commands as that target, with its headers.
printf '%s\0' "${windows[@]}" | xargs -0 -n 1 -P "$jobs" clang-tidy --quiet -p "$win32" \
    --extra-arg=--target=i686-w64-mingw32 --extra-arg=-Wno-unused-command-line-argument \
    --extra-arg=-isystem"$mingw/include/c++" --extra-arg=-isystem"$mingw/include/c++/i686-w64-mingw32" \
    --extra-arg=-isystem/usr/i686-w64-mingw32/include 2>/dev/null
if [ ${#windows64[@]} -gt 0 ]; then
    [ -f "$win64/compile_commands.json" ] || { echo "lint: no compile database in $win64 (build the win64 preset)" >&2; exit 1; }
    printf '%s\0' "${windows64[@]}" | xargs -0 -n 1 -P "$jobs" clang-tidy --quiet -p "$win64" \
        --extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-Wno-unused-command-line-argument \
        --extra-arg=-isystem"$mingw64/include/c++" --extra-arg=-isystem"$mingw64/include/c++/x86_64-w64-mingw32" \
        --extra-arg=-isystem/usr/x86_64-w64-mingw32/include 2>/dev/null
fi

echo "lint: cppcheck"
cppcheck --quiet --error-exitcode=1 --std=c++17 --language=c++ --inline-suppr \
    --enable=warning,performance,portability --suppress=missingIncludeSystem --library=googletest --library=windows \
    -I . frame player commands desktop platform standin tools tests
echo "lint: clean"
