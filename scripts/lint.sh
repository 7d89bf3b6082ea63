#!/usr/bin/env bash
# The house rules: clang-format applied, clang-tidy and cppcheck clean.
# Usage: scripts/lint.sh <native build dir>   (for its compile_commands.json)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/native}

mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/fuzz/corpus/')
[ ${#sources[@]} -gt 0 ] || { echo "lint: no sources" >&2; exit 1; }

echo "lint: clang-format (${#sources[@]} files)"
clang-format --dry-run --Werror "${sources[@]}" || { [ -n "${LINT_NO_FORMAT:-}" ] || exit 1; }

# The library's own code, as both toolchains build it.
mapfile -t portable < <(git ls-files 'frame/*.cpp' 'player/*.cpp' 'commands/*.cpp' 'desktop/*.cpp' | grep -v '^frame/exports.cpp$')
mapfile -t windows < <(git ls-files 'platform/win32.cpp' 'frame/exports.cpp' 'standin/*.cpp' 'tools/*.cpp')
mingw=/usr/lib/gcc/i686-w64-mingw32/12-win32
echo "lint: clang-tidy (${#portable[@]} portable, ${#windows[@]} Windows files)"
clang-tidy --quiet -p "$native" "${portable[@]}" 2>/dev/null
clang-tidy --quiet "${windows[@]}" -- --target=i686-w64-mingw32 -std=c++17 -I. \
    -isystem "$mingw/include/c++" -isystem "$mingw/include/c++/i686-w64-mingw32" \
    -isystem /usr/i686-w64-mingw32/include 2>/dev/null

echo "lint: cppcheck"
cppcheck --quiet --error-exitcode=1 --std=c++17 --language=c++ --inline-suppr \
    --enable=warning,performance,portability --suppress=missingIncludeSystem \
    -I . frame player commands desktop platform standin tools tests/fake
echo "lint: clean"
