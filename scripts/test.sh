#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets everything up on a fresh Debian 12 machine, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)" -LE e2e
# The tests on a real X server spend their time waiting for the clock, each on its own display:
# they all run at once, whatever the number of cores.
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j 16 -L e2e
BUILD_DIR=${BUILD_DIR:-build} bash scripts/lint.sh
bash scripts/sanitize.sh
bash scripts/fuzz.sh 60
