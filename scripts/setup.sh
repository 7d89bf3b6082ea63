#!/usr/bin/env bash
# Installs what the build and the tests need, and only what is missing.
# As root it installs; otherwise it says what to install and stops.
#
# What is there is asked of the package manager, package by package: a
# program's name on the PATH says nothing about what the program is.
set -euo pipefail

missing=()
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
need() {
    local package
    for package in "$@"; do installed "$package" || missing+=("$package"); done
}

need g++-mingw-w64-i686 wine wine32:i386 xvfb       # kelotra.dll, its programs, Wine on a private display
need g++-mingw-w64-x86-64 wine64                    # the build for 64-bit hosts, in a prefix that runs both
need libz-mingw-w64-dev                             # zlib for the stand-in's screenshots, linked statically
need cmake g++ googletest libgtest-dev zlib1g-dev   # the native unit tests (zlib: the stand-in's PNGs)
need clang libclang-rt-14-dev                       # the fuzz targets and libFuzzer's runtime
need clang-format clang-tidy cppcheck               # make lint
need zip unzip                                      # make dist and its check
need nsis                                           # the installer example, built and run in the tests
need locales                                        # localedef's sources: Wine under other ANSI code pages

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

need_i386=no
for package in "${missing[@]}"; do
    [[ $package == *:i386 ]] && need_i386=yes
done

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
