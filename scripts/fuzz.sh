#!/usr/bin/env bash
# Builds the fuzz targets and runs each one for a while on a scratch copy of
# its seed corpus, so the repository's corpus never grows. Any crash,
# sanitizer report, leak or hang fails the run; the input that caused it is
# kept in <build>/artifacts for reproduction (run the target on that file).
# Usage: scripts/fuzz.sh [seconds-per-target]   (default 60)
#        KELOTRA_FUZZ_BUILD=<dir> picks the build directory (default build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=$(realpath -m "${KELOTRA_FUZZ_BUILD:-build/fuzz}")

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
artifacts="$build/artifacts"
mkdir -p "$artifacts"

# The longest input each target can use: a short text with many digits; a
# caption of 2,047 bytes and a little more; the script of a whole player.
targets=("text 512" "title 2100" "commands 4096")
failed=()
for entry in "${targets[@]}"; do
    read -r target max_len <<<"$entry"
    corpus="$scratch/$target"
    cp -r "tests/fuzz/corpus/$target" "$corpus"
    log="$scratch/$target.log"
    if "$build/fuzz_$target" "$corpus" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/$target-" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
        echo "fuzz: $target: $runs runs in ${seconds}s, $cov, no crash"
    else
        tail -n 40 "$log" >&2
        echo "fuzz: $target FAILED; the input is in $artifacts" >&2
        failed+=("$target")
    fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: failed: ${failed[*]}" >&2; exit 1; }
