#!/usr/bin/env bash
# songs-midicsv.sh WINE-RUN TEST-BINARY: the Songs window's batch export under Wine, then midicsv on
# Linux reading every MIDI file the Windows program wrote.
set -euo pipefail
run=$1
binary=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
KESTRO_SONGS_EXPORT="Z:$out/export" "$run" "$binary" --gtest_brief=1 \
    --gtest_filter='NativeSongs.ExportsTheChosenRows'
shopt -s nullglob
files=("$out"/export/*.mid)
[ "${#files[@]}" -eq 4 ] || { echo "expected 4 MIDI files, found ${#files[@]}" >&2; exit 1; }
for file in "${files[@]}"; do
    midicsv "$file" | grep -q '^0, 0, End_of_file' || { echo "midicsv could not read $file" >&2; exit 1; }
done
echo "midicsv read ${#files[@]} files"
