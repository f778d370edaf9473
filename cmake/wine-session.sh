#!/usr/bin/env bash
# The Wine session of the Windows build's tests: `wine-session.sh start` makes the prefix that
# WINEPREFIX names (about ten seconds the first time) and keeps a virtual display and the Wine
# server running for every test after it; `wine-session.sh end` stops both. Neither holds a test's
# output open: a Wine server started by a test would, and CTest would wait for it.
set -euo pipefail

display_file="${WINEPREFIX:?WINEPREFIX names the prefix}.display"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=;mshtml=}"

case "${1:-}" in
start)
    "$0" end
    # A display of our own, so that no test window opens on the user's screen.
    exec 3>"$display_file.tmp"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    echo $! >"$display_file.pid"
    for _ in $(seq 100); do
        [ -s "$display_file.tmp" ] && break
        sleep 0.1
    done
    exec 3>&-
    echo ":$(cat "$display_file.tmp")" >"$display_file"
    rm -f "$display_file.tmp"
    export DISPLAY="$(cat "$display_file")"
    mkdir -p "$WINEPREFIX" # made whole by wineboot; the server needs the folder first
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot --init </dev/null >/dev/null 2>&1
    # Windows that no window manager of the X display handles, Wine drawing their frames as
    # Windows does: none stands between a test and its windows, and none keeps them waiting.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    ;;
end)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    if [ -f "$display_file.pid" ]; then
        kill "$(cat "$display_file.pid")" 2>/dev/null || true
        rm -f "$display_file.pid"
    fi
    rm -f "$display_file"
    ;;
*)
    echo "usage: $0 start|end" >&2
    exit 2
    ;;
esac
