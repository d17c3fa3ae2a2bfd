#!/usr/bin/env bash
# scripts/fuzz.sh NAME SECONDS: builds the libFuzzer target NAME with clang (address and
# undefined-behaviour sanitizers; the libraries carry coverage instrumentation so the fuzzer sees
# the engine's branches) in build/fuzz and runs it for SECONDS, growing the corpus in
# tests/fuzz/corpus/NAME, which the ordinary test run replays.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

if [ $# -ne 2 ]; then
    echo "usage: scripts/fuzz.sh NAME SECONDS" >&2
    exit 2
fi
name=$1
seconds=$2

qemo_install "${QEMO_BUILD_PACKAGES[@]}" clang libclang-rt-14-dev
qemo_configure "$QEMO_ROOT/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DQEMO_SANITIZE=ON -DQEMO_FUZZ=ON -DQEMO_BUILD_TESTS=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link"
cmake --build "$QEMO_ROOT/build/fuzz" -j"$QEMO_JOBS" --target "fuzz_$name"

# Leaks inside the system libraries (fonts, the platform plugin) are not the project's: the same
# suppressions as in the test run.
export LSAN_OPTIONS="suppressions=$QEMO_ROOT/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen

# The targets check what they can by counting (the program target counts the yields after Stop),
# so the per-input timeout only catches an input that never returns: two minutes, so that a long
# but finishing input on a slow or busy machine is no finding (libFuzzer still reports inputs
# slower than 10 s as slow units).
corpus="$QEMO_ROOT/tests/fuzz/corpus/$name"
mkdir -p "$corpus" "$QEMO_ROOT/build/fuzz/artifacts"
"$QEMO_ROOT/build/fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=120 \
    -artifact_prefix="$QEMO_ROOT/build/fuzz/artifacts/" "$corpus"
