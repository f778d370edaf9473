#!/usr/bin/env bash
# The Debian package: built by `make package`, checked by lintian (any error fails the step), and
# its contents compared with the list in .ci/package-contents.txt.
set -euo pipefail
cd "$(dirname "$0")/../.."

make package CMAKE_FLAGS=-DKESTRO_WERROR=ON
deb=$(ls build-package/kestro-read_*.deb)
echo "--- lintian ${deb}"
lintian --fail-on error "$deb"

echo "--- contents of ${deb}"
dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||' | grep -v '^$' \
    | sort > build-package/contents.txt
diff -u .ci/package-contents.txt build-package/contents.txt
echo "package: contents as expected"

# The viewer starts without FluidSynth and the libraries that come with it (they arrive with the
# sound's module on the first Play), and the module finds every library it needs.
echo "--- the packaged viewer's start, and its sound module"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
loaded=$(LD_DEBUG=files "$root/usr/bin/kestro-read" --version 2>&1 >/dev/null | grep -o 'file=[^ ]*' || true)
if grep -E 'file=lib(fluidsynth|pulse|jack|SDL2|sndfile|instpatch|readline|asound)' <<<"$loaded"; then
    echo "package: the viewer loads the sound's libraries at start" >&2
    exit 1
fi
if ldd -r "$root"/usr/lib/*/kestro-read/kestro-sound.so 2>&1 | grep -E 'not found|undefined symbol'; then
    echo "package: the sound module misses a library or a symbol" >&2
    exit 1
fi
echo "package: the viewer starts without FluidSynth; its module loads"
