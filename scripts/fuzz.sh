#!/usr/bin/env bash
# Builds the fuzz targets and runs each one for a while on a scratch copy of
# its seed corpus, so the repository's corpus never grows. Any crash,
# sanitizer report, leak or hang fails the run; the input that caused it is
# kept in <build>/artifacts for reproduction (run the target on that file).
# Usage: scripts/fuzz.sh [-j CORES] [-n RUNS] [-t TARGET]... [-k DIR] [seconds-per-target]
#   seconds-per-target  how long each target runs (default 60; none with -n alone)
#   -j CORES   runs each target on that many cores at once (libFuzzer's fork
#              mode; "all": every core); their new inputs are merged into the
#              one scratch corpus
#   -n RUNS    ends each target after that many executions in all
#   -t TARGET  only this target (text, title or commands); may be repeated
#   -k DIR     keeps each target's merged corpus in DIR/<target>
#   KELOTRA_FUZZ_BUILD=<dir> picks the build directory (default build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
usage() { sed -n '6,14p' "$0" | sed 's/^# *//' >&2; exit 2; }

cores=1
runs=
keep=
chosen=()
while getopts 'j:n:t:k:h' option; do
    case $option in
        j) cores=$OPTARG; [ "$cores" != all ] || cores=$(nproc 2>/dev/null || echo 1) ;;
        n) runs=$OPTARG ;;
        t) chosen+=("$OPTARG") ;;
        k) keep=$(realpath -m "$OPTARG") ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -le 1 ] || usage
seconds=${1:-}
[ -n "$seconds" ] || [ -n "$runs" ] || seconds=60
for number in "$cores" "$runs" "$seconds"; do
    [ -z "$number" ] || [[ $number =~ ^[1-9][0-9]*$ ]] || usage
done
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
limits=()
[ -z "$seconds" ] || limits+=(-max_total_time="$seconds")
[ -z "$runs" ] || limits+=(-runs="$runs")
# One process, or a parent that keeps `cores` of them busy and merges what
# they find; hangs and running out of memory fail that run too.
spread=()
[ "$cores" -eq 1 ] || spread=(-fork="$cores" -ignore_timeouts=0 -ignore_ooms=0)

# Executions, seconds and coverage of a finished run, from its log. The fork
# mode's parent counts coverage its own way, so its merged corpus is run once
# more for the figure that a single process gives.
summary() {
    local log=$1 target=$2 corpus=$3 max_len=$4 count time
    if [ "$cores" -eq 1 ]; then
        count=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
    else
        count=$(sed -n 's/^#\([0-9]*\): cov:.*/\1/p' "$log" | tail -1)
        time=$(sed -n 's/^INFO: exiting: 0 time: \([0-9]*\)s.*/\1/p' "$log")
        "$build/fuzz_$target" "$corpus" -runs=0 -max_len="$max_len" >"$log" 2>&1
    fi
    echo "$count runs in ${time}s on $cores core(s), $(grep -o 'cov: [0-9]*' "$log" | tail -1)"
}

failed=()
ran=0
for entry in "${targets[@]}"; do
    read -r target max_len <<<"$entry"
    if [ ${#chosen[@]} -gt 0 ] && ! printf '%s\n' "${chosen[@]}" | grep -qx "$target"; then continue; fi
    ran=$((ran + 1))
    corpus="$scratch/$target"
    cp -r "tests/fuzz/corpus/$target" "$corpus"
    log="$scratch/$target.log"
    # The fork mode's parent keeps its work folders under TMPDIR.
    if TMPDIR=$scratch "$build/fuzz_$target" "$corpus" "${limits[@]}" "${spread[@]}" -max_len="$max_len" \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/$target-" >"$log" 2>&1; then
        echo "fuzz: $target: $(summary "$log" "$target" "$corpus" "$max_len"), corpus of $(find "$corpus" -type f | wc -l) inputs, no crash"
        if [ -n "$keep" ]; then
            mkdir -p "$keep"
            rm -rf "${keep:?}/$target"
            cp -r "$corpus" "$keep/$target"
        fi
    else
        tail -n 40 "$log" >&2
        echo "fuzz: $target FAILED; the input is in $artifacts" >&2
        failed+=("$target")
    fi
done
[ "$ran" -gt 0 ] || { echo "fuzz: no target named ${chosen[*]}" >&2; exit 2; }
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: failed: ${failed[*]}" >&2; exit 1; }
