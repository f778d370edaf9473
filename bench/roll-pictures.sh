#!/bin/sh
# Compares the piano roll's pictures of two Linux builds (with tests), pixel for pixel, at 100 %
# and 150 %: the demo's second track and a long track, as tests/qt/RollScreenshotTest.cpp shoots
# them offscreen. For a change that must leave the roll's picture as it is:
#   bench/roll-pictures.sh BUILD_BEFORE BUILD_AFTER
# prints the differing pixels of each picture (ImageMagick's compare -metric AE) and fails unless
# every count is 0.
set -eu
before=$1
after=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
for build in "$before" "$after"; do
    side=$(basename "$build")-$(printf %s "$build" | cksum | cut -d' ' -f1)
    for scale in 1 1.5; do
        # At 150 % the picture has the screen's pixels, not the window's: the test's size check
        # fails there, the picture is saved all the same.
        (cd "$build/tests/qt" && QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale \
            ./qt_test --gtest_filter='RollScreenshot.*' >/dev/null 2>&1) || true
        for name in demo long; do
            cp "$build/tests/qt/kestro-read-roll-$name.png" "$out/$side-$name-$scale.png"
        done
    done
    echo "$side" >>"$out/sides"
done
first=$(sed -n 1p "$out/sides")
second=$(sed -n 2p "$out/sides")
for scale in 1 1.5; do
    for name in demo long; do
        differing=$(compare -metric AE "$out/$first-$name-$scale.png" "$out/$second-$name-$scale.png" \
            null: 2>&1) || true
        echo "$name at ${scale}x: $differing differing pixels"
        [ "$differing" = 0 ] || status=1
    done
done
exit $status
