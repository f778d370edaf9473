#!/usr/bin/env bash
# The Windows ZIP: made by `make windows`, its contents compared with .ci/windows-zip-contents.txt
# (VERSION standing for the project's version), and its programs started under Wine from the folder
# it unpacks to, with nothing beside them, printing what the Linux programs print.
set -euo pipefail
cd "$(dirname "$0")/../.."

make windows CMAKE_FLAGS=-DKESTRO_WERROR=ON
zip=$(ls build-windows/kestro-read-*-windows-x64.zip)
version=$(basename "$zip" | sed 's/^kestro-read-\(.*\)-windows-x64\.zip$/\1/')
echo "--- contents of ${zip}"
unzip -Z1 "$zip" | grep -v '/$' | sed "s/${version}/VERSION/" | sort >build-windows/zip-contents.txt
diff -u .ci/windows-zip-contents.txt build-windows/zip-contents.txt

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"
folder="$unpacked/kestro-read-${version}-windows-x64"
export WINEPREFIX="$PWD/build-windows/wine-prefix"
cmake/wine-session.sh start
trap 'cmake/wine-session.sh end; rm -rf "$unpacked"' EXIT
for program in kestro-read kestro-dump kestro-export kestro-play; do
    answer=$(cmake/wine-run.sh "$folder/$program.exe" --version)
    [ "$answer" = "$program $version" ] || { echo "$program.exe --version: $answer" >&2; exit 1; }
done
# kestro-play.exe finds the sound set beside it, with nothing chosen: a WAV file's first bytes.
(cd examples && ../cmake/wine-run.sh "$folder/kestro-play.exe" -o "Z:$unpacked/demo.wav" demo.seq)
riff=$(head -c 4 "$unpacked/demo.wav")
[ "$riff" = "RIFF" ] || { echo "kestro-play.exe -o - with the ZIP's sound set: $riff" >&2; exit 1; }
make build CMAKE_FLAGS=-DKESTRO_WERROR=ON >/dev/null
(cd examples && ../build/tools/kestro-dump --bytes demo.seq) >build-windows/demo-linux.txt
(cd examples && ../cmake/wine-run.sh "$folder/kestro-dump.exe" --bytes demo.seq) \
    >build-windows/demo-windows.txt
cmp build-windows/demo-linux.txt build-windows/demo-windows.txt
echo "windows zip: contents as expected, its programs start and print what Linux prints"
