#!/usr/bin/env bash
# A short run of the fuzz targets: builds them with clang and runs each for 40 seconds.
set -euo pipefail
cd "$(dirname "$0")/../.."

make fuzz FUZZ_SECONDS="${FUZZ_SECONDS:-40}" CMAKE_FLAGS=-DKESTRO_WERROR=ON
