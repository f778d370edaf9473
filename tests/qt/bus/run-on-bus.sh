#!/usr/bin/env bash
# Runs a test program of the window as assistive technology meets it: on an X display of its own
# (Xvfb), in a D-Bus session of its own with the accessibility bus started, and Qt told to join it.
set -euo pipefail
program=$1
shift
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    dbus-run-session -- bash -c '
        /usr/libexec/at-spi-bus-launcher --launch-immediately &
        launcher=$!
        trap "kill $launcher 2>/dev/null" EXIT
        QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
    ' run-on-bus "$program" "$@"
