#!/usr/bin/env bash
# scripts/test.sh [--clang] [CTEST-ARGS...]: installs what the build needs, builds the test
# configuration with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors, and
# runs every test headless. The build is GCC's in build/test; with --clang it is Clang's in
# build/clang, so the code stays warning-free with both compilers.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

dir="$QEMO_ROOT/build/test"
compiler=()
packages=("${QEMO_BUILD_PACKAGES[@]}")
if [ "${1:-}" = "--clang" ]; then
    shift
    dir="$QEMO_ROOT/build/clang"
    compiler=(-DCMAKE_CXX_COMPILER=clang++)
    packages+=(clang libclang-rt-14-dev)
fi

qemo_install "${packages[@]}"
qemo_configure "$dir" -DCMAKE_BUILD_TYPE=Debug -DQEMO_SANITIZE=ON "${compiler[@]}" \
    -DQEMO_BUILD_TESTS=ON -DCMAKE_CXX_FLAGS="-O1" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$dir" -j"$QEMO_JOBS"

export QT_QPA_PLATFORM=offscreen
cd "$dir"
ctest --output-on-failure -j"$QEMO_JOBS" "$@"
