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
