#!/usr/bin/env bash
# The headless test binaries once under valgrind's memcheck, the kestro-dump runs they start
# included; any error fails the step. Uses the build of the test step (built here when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."

build="${BUILD:-build}"
make build BUILD="$build" CMAKE_FLAGS=-DKESTRO_WERROR=ON
for binary in system_test format_test ui_test song_test listing_test app_test dump_test export_test; do
    echo "--- valgrind ${binary}"
    valgrind --quiet --error-exitcode=99 --trace-children=yes --vgdb=no \
        --leak-check=full --errors-for-leak-kinds=definite,indirect \
        --show-leak-kinds=definite,indirect \
        "${build}/tests/${binary}" --gtest_brief=1
done
# Of playback, the song made for FluidSynth and where a tick stands; the synthesizer's renders
# are left to the sanitizer step, as they take minutes under memcheck.
echo "--- valgrind play_test (PlayPosition)"
valgrind --quiet --error-exitcode=99 --vgdb=no --leak-check=full \
    --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
    "${build}/tests/play_test" --gtest_brief=1 --gtest_filter='PlayPosition.*'
