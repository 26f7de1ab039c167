#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
BUILD_DIR=${BUILD_DIR:-build} bash scripts/lint.sh
bash scripts/sanitize.sh
bash scripts/fuzz.sh 60
