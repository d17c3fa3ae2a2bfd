#!/usr/bin/env bash
# Installs what the build needs, builds the Release configuration in build/release, registers it
# with the desktop (the file types *.qer, *.qev, *.qes open with it) and starts Qemo3 with the
# arguments given (an optional file to open).
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/desktop.sh"

qemo_install "${QEMO_BUILD_PACKAGES[@]}" "${QEMO_DESKTOP_PACKAGES[@]}"
qemo_configure "$QEMO_ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DQEMO_BUILD_TESTS=OFF
cmake --build "$QEMO_ROOT/build/release" -j"$QEMO_JOBS" --target qemo3
qemo_install_desktop "$QEMO_ROOT/build/release/shell/qemo3"
exec "$QEMO_ROOT/build/release/shell/qemo3" "$@"
