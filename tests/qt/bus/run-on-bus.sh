#!/usr/bin/env bash
# Runs a test program of the window as assistive technology meets it: on an X display of its own
# (Xvfb), in a D-Bus session of its own with the accessibility bus started, and Qt told to join it.
set -euo pipefail
program=$1
shift
# Under AddressSanitizer: the X keyboard library passes strndup a length beyond its buffer's end,
# which strndup may be given (it stops at the NUL); the strict check of string arguments would
# take that for an overflow of ours.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="${ASAN_OPTIONS}:strict_string_checks=0"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    dbus-run-session -- bash -c '
        /usr/libexec/at-spi-bus-launcher --launch-immediately &
        launcher=$!
        trap "kill $launcher 2>/dev/null" EXIT
        QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
    ' run-on-bus "$program" "$@"
