#!/usr/bin/env bash
# run_xvfb.sh PROGRAM [ARGS...]: runs PROGRAM on an X server of its own, on the xcb platform, so a
# test meets the desktop's clipboard, focus and painting as a user's window does. Xvfb picks a free
# display itself (-displayfd), so any number of these run side by side. Without Xvfb the program
# runs as it is, on the platform the environment names.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
    exec "$@"
fi
nummer=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$nummer" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do
    [ -s "$nummer" ] && break
    sleep 0.05
done
if [ ! -s "$nummer" ]; then
    echo "run_xvfb.sh: Xvfb did not start" >&2
    kill "$xvfb" 2>/dev/null
    rm -f "$nummer"
    exit 1
fi
DISPLAY=":$(tr -d '\n' < "$nummer")" QT_QPA_PLATFORM=xcb "$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -f "$nummer"
exit $status
