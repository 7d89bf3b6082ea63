#!/usr/bin/env bash
# scripts/setup.sh against a fake package manager: it decides by package,
# whatever programs of the same names lie on the PATH; as root it installs
# exactly what is missing (adding i386 first when Wine's 32-bit half needs
# it), otherwise it names what to install and installs nothing.
#   usage: tests/setup_test.sh
set -euo pipefail
export LC_ALL=C
setup=$(cd "$(dirname "$0")/.." && pwd)/scripts/setup.sh
work=$(mktemp -d /tmp/kelotra-setup.XXXXXX)
trap 'rm -rf "$work"' EXIT
fake=$work/bin
mkdir "$fake"

# dpkg-query answers from FAKE_STATES ("package=status" words; a package not
# named is installed, "unknown" is not known at all); dpkg and apt-get log
# their calls; id -u says FAKE_UID.
cat >"$fake/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
package=${!#}
for entry in $FAKE_STATES; do
    [ "${entry%%=*}" = "$package" ] || continue
    [ "${entry#*=}" = unknown ] && { echo "dpkg-query: no packages found matching $package" >&2; exit 1; }
    printf '%s' "${entry#*=}" | tr _ ' '
    exit 0
done
printf 'install ok installed'
FAKE
cat >"$fake/dpkg" <<'FAKE'
#!/usr/bin/env bash
[ "$1" = --print-foreign-architectures ] && { printf '%s' "${FAKE_ARCHS:-}"; exit 0; }
echo "dpkg $*" >>"$FAKE_LOG"
FAKE
cat >"$fake/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "apt-get $*" >>"$FAKE_LOG"
FAKE
cat >"$fake/id" <<'FAKE'
#!/usr/bin/env bash
echo "$FAKE_UID"
FAKE
# Programs named like the old checks, which are not what their names say.
for name in convert xwd wine Xvfb cmake clang++ i686-w64-mingw32-g++; do printf '#!/bin/sh\nexit 0\n' >"$fake/$name"; done
chmod +x "$fake"/*

failures=0
# run NAME UID STATES ARCHS WANT_STATUS WANT_OUTPUT WANT_LOG
run() {
    local output status=0 log=$work/$1.log
    : >"$log"
    output=$(PATH=$fake:$PATH FAKE_UID=$2 FAKE_STATES=$3 FAKE_ARCHS=$4 FAKE_LOG=$log "$setup" 2>&1) || status=$?
    if [ "$status" != "$5" ] || [ "$output" != "$6" ] || [ "$(cat "$log")" != "$7" ]; then
        printf 'setup %s: want status %s, output\n%s\nlog\n%s\ngot status %s, output\n%s\nlog\n%s\n' \
            "$1" "$5" "$6" "$7" "$status" "$output" "$(cat "$log")" >&2
        failures=$((failures + 1))
    fi
}

run all-there 1000 "" "" 0 "" ""
run all-there-as-root 0 "" "" 0 "" ""

removed="clang-format=deinstall_ok_config-files zlib1g-dev=unknown"
run not-root 1000 "$removed" "" 1 "setup: missing: zlib1g-dev clang-format
setup: run as root, or install them yourself:
  apt-get install -y --no-install-recommends zlib1g-dev clang-format" ""
run root 0 "$removed" "" 0 "setup: installing zlib1g-dev clang-format" "apt-get update -qq
apt-get install -y -qq --no-install-recommends zlib1g-dev clang-format"

run not-root-i386 1000 "wine32:i386=unknown" "" 1 "setup: missing: wine32:i386
setup: run as root, or install them yourself:
  dpkg --add-architecture i386 && apt-get update
  apt-get install -y --no-install-recommends wine32:i386" ""
run root-i386 0 "wine32:i386=unknown" "" 0 "setup: installing wine32:i386" "dpkg --add-architecture i386
apt-get update -qq
apt-get install -y -qq --no-install-recommends wine32:i386"
run root-i386-known 0 "wine32:i386=unknown" "i386" 0 "setup: installing wine32:i386" "apt-get update -qq
apt-get install -y -qq --no-install-recommends wine32:i386"

[ "$failures" -eq 0 ] || exit 1
echo "setup: all cases right"
