#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets everything up on a fresh Debian 12 or 13 machine, builds, and runs the whole test suite
# through the CMake presets; ctest prints each test's time and each label's. With -y the packages
# are installed without asking.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test "$@"
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset suite
bash scripts/lint.sh
cmake --workflow --preset sanitize
cmake --workflow --preset fuzz
