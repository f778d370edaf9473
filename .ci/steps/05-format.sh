#!/usr/bin/env bash
# Every C++ file of ours as clang-format (the root .clang-format) writes it; the sources of others in
# third_party/ stay as they came.
set -euo pipefail
cd "$(dirname "$0")/../.."

./scripts/install-deps.sh --test
git ls-files '*.cpp' '*.h' ':!:third_party/' | xargs clang-format --dry-run --Werror
echo "format: all files clean"
