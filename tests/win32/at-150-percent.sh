#!/usr/bin/env bash
# at-150-percent.sh WINE-RUN TEST-BINARY: runs the Win32 view's scaling and piano roll tests as on a
# screen of 150 % display scaling: Wine's LogPixels at 144 for the one run, 96 again afterwards. The
# suite runs it alone, as the setting holds for every program that starts meanwhile.
set -euo pipefail
run=$1
binary=$2
dpi() {
    "$run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
trap 'dpi 96' EXIT
dpi 144
KESTRO_EXPECTED_DPI=144 "$run" "$binary" --gtest_brief=1 --gtest_filter='NativeScaling.*:NativeRoll.*:NativeRollPlay.*'
