#!/usr/bin/env bash
# Builds the Release configuration with the benchmarks and runs each of them; every benchmark
# prints its headline figures as lines "figure NAME VALUE".
#   scripts/bench.sh [--repeat N] [--core C] [BENCHMARK...]
# With --repeat, each benchmark runs N times in a row and a table gives each figure's median, least
# and greatest value and whether all lie within 15% of the median; with --core, every run is
# pinned to core C (taskset), which it keeps; without, each benchmark chooses the fastest core
# and moves off a core that turns slow (bench/steady.h). BENCHMARK names (bench_rk4 ...) choose
# some of the benchmarks.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

repeat=1
core=""
chosen=()
while [ $# -gt 0 ]; do
    case "$1" in
        --repeat) repeat=$2; shift 2 ;;
        --core) core=$2; shift 2 ;;
        *) chosen+=("$1"); shift ;;
    esac
done

qemo_install "${QEMO_BUILD_PACKAGES[@]}" libbenchmark-dev libmuparser-dev libgsl-dev python3 lua5.4
qemo_configure "$QEMO_ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DQEMO_BUILD_TESTS=OFF \
    -DQEMO_BUILD_BENCH=ON
cmake --build "$QEMO_ROOT/build/release" -j"$QEMO_JOBS"

export QT_QPA_PLATFORM=offscreen
# The yardstick of the steady figures (bench/steady.h) remembers its best over the latest starts
# here, so that a start made wholly in the machine's slow state is known as such.
export QEMO_STEADY_REFERENCE="${QEMO_STEADY_REFERENCE:-$QEMO_ROOT/build/release/bench/steady-reference.txt}"
pin=()
[ -n "$core" ] && pin=(taskset -c "$core")
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
shopt -s nullglob
for b in "$QEMO_ROOT"/build/release/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue  # skips the build's helper folders
    name=$(basename "$b")
    if [ ${#chosen[@]} -gt 0 ] && ! printf '%s\n' "${chosen[@]}" | grep -qx "$name"; then
        continue
    fi
    for ((i = 1; i <= repeat; i++)); do
        if [ "$repeat" -gt 1 ]; then echo "== $name run $i of $repeat"; else echo "== $name"; fi
        "${pin[@]}" "$b" --benchmark_min_time=0.2 | tee -a "$figures"
    done
done

if [ "$repeat" -gt 1 ]; then
    echo "== figures over $repeat runs: median, least, greatest, all within 15% of the median"
    grep '^figure ' "$figures" | python3 -c '
import statistics, sys
runs = {}
for line in sys.stdin:
    _, name, value = line.split()
    runs.setdefault(name, []).append(float(value))
for name, v in runs.items():
    m = statistics.median(v)
    within = "yes" if all(abs(x - m) <= 0.15 * abs(m) for x in v) else "NO"
    print(f"{name:42} {m:12.4g} {min(v):12.4g} {max(v):12.4g}  {within}")
'
fi
