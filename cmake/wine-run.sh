#!/usr/bin/env bash
# Runs a Windows program under Wine for the tests of the Windows build: quietly, in the Wine prefix
# that WINEPREFIX names (the build's own, set by CTest), on the display that DISPLAY names, or on a
# virtual one of its own when there is none.
set -euo pipefail

if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
export WINEDEBUG="${WINEDEBUG:--all}"
# No Wine Mono or Gecko: the programs need neither, and asking for them would stop a fresh prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=;mshtml=}"
exec wine "$@"
