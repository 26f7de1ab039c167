#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what the benchmark needs, builds the timers, the floor and the frame watcher in Release,
# and prints the tables: ours beside the bare Qt floor, each on its own X server beside a sound
# server whose output is recorded. Takes about twelve minutes; BENCH_BUILD_DIR overrides the build
# folder (build-bench).
set -euo pipefail
cd "$(dirname "$0")/.."

# Everything but the table goes to standard error.
exec 3>&1 1>&2

bash scripts/setup.sh bench

build_dir=${BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSAYAC_BENCH=ON -DBUILD_TESTING=ON
cmake --build "$build_dir" -j "$(nproc)" --target \
  peldoran ristemon orvandel joravent velborin floor framewatch conversions
# The programs are measured as installed, run path and all.
installed=$build_dir/install
cmake --install "$build_dir" --prefix "$installed" >/dev/null

# The cold start-ups drop the page cache where this user may (root); the table says so otherwise.
exec /usr/bin/python3 bench/bench.py "$build_dir" "$installed/bin" "$@" 1>&3 3>&-
