#!/usr/bin/env bash
# Runs a Windows program under Wine for the Windows build: quietly, in the prefix that WINEPREFIX
# names, on the display of the tests' Wine session (wine-session.sh) when there is one, else on the
# display that DISPLAY names, else on a virtual one of its own.
set -euo pipefail

if [ -n "${WINEPREFIX:-}" ] && [ -s "$WINEPREFIX.display" ]; then
    DISPLAY="$(cat "$WINEPREFIX.display")"
    export DISPLAY
elif [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
export WINEDEBUG="${WINEDEBUG:--all}"
# No Wine Mono or Gecko: the programs need neither, and asking for them would stop a fresh prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=;mshtml=}"
exec wine "$@"
