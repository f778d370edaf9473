#!/usr/bin/env bash
# The benchmarks built (not run: their figures are measured on a quiet machine, never in CI), so
# that a change which breaks them is seen at once.
set -euo pipefail
cd "$(dirname "$0")/../.."

make bench-build CMAKE_FLAGS=-DKESTRO_WERROR=ON
