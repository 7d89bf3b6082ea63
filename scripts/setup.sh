#!/usr/bin/env bash
# Installs what the build and the tests need, and only what is missing.
# As root it installs; otherwise it says what to install and stops.
set -euo pipefail

missing=()
need_i386=no
have() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

have i686-w64-mingw32-g++ || missing+=(g++-mingw-w64-i686)
have wine || missing+=(wine)
have_pkg wine32:i386 || { missing+=(wine32:i386); need_i386=yes; }
have Xvfb || missing+=(xvfb)
have cmake || missing+=(cmake)
have g++ || missing+=(g++)
[ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(googletest)
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
have clang++ || missing+=(clang)
# libFuzzer's runtime, for the fuzz targets
have clang++ && [ -f "$(clang++ -print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a" ] || missing+=(libclang-rt-14-dev)
have clang-tidy || missing+=(clang-tidy)
have cppcheck || missing+=(cppcheck)
have zip || missing+=(zip)
have unzip || missing+=(unzip)
have xwd || missing+=(x11-apps)
have convert || missing+=(imagemagick)

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing: ${missing[*]}" >&2
    echo "setup: run as root, or install them yourself:" >&2
    [ "$need_i386" = yes ] && echo "  dpkg --add-architecture i386 && apt-get update" >&2
    echo "  apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi

echo "setup: installing ${missing[*]}"
if [ "$need_i386" = yes ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
fi
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
