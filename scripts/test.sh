#!/usr/bin/env bash
# Installs what the build needs, builds the test configuration in build/test with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test headless.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

qemo_install "${QEMO_BUILD_PACKAGES[@]}"
qemo_configure "$QEMO_ROOT/build/test" -DCMAKE_BUILD_TYPE=Debug -DQEMO_SANITIZE=ON \
    -DQEMO_BUILD_TESTS=ON -DCMAKE_CXX_FLAGS="-O1"
cmake --build "$QEMO_ROOT/build/test" -j"$QEMO_JOBS"

export QT_QPA_PLATFORM=offscreen
cd "$QEMO_ROOT/build/test"
ctest --output-on-failure -j"$QEMO_JOBS" "$@"
