#!/usr/bin/env bash
# Builds the Release configuration with the benchmarks and runs each of them; every benchmark
# prints its headline figures as lines "figure NAME VALUE".
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

qemo_install "${QEMO_BUILD_PACKAGES[@]}" libbenchmark-dev libmuparser-dev libgsl-dev python3 lua5.4
qemo_configure "$QEMO_ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DQEMO_BUILD_TESTS=OFF \
    -DQEMO_BUILD_BENCH=ON
cmake --build "$QEMO_ROOT/build/release" -j"$QEMO_JOBS"

export QT_QPA_PLATFORM=offscreen
shopt -s nullglob
for b in "$QEMO_ROOT"/build/release/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue  # skips the build's helper folders
    echo "== $(basename "$b")"
    "$b" --benchmark_min_time=0.2
done
