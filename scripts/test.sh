#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets everything up on a fresh Debian 12 or 13 machine, builds, and runs the whole test suite,
# printing the time each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh
build_dir=${BUILD_DIR:-build}
stage setup bash scripts/setup.sh
stage build bash scripts/build.sh
stage "unit, window, desktop and install tests" \
  ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" -LE e2e
# The tests on a real X server spend their time waiting for the clock, each on its own display:
# they all run at once, whatever the number of cores.
stage "tests on a real X server and Wayland" \
  ctest --test-dir "$build_dir" --output-on-failure -j 16 -L e2e
stage lint env BUILD_DIR="$build_dir" bash scripts/lint.sh
stage sanitizers bash scripts/sanitize.sh
stage fuzz bash scripts/fuzz.sh 60
