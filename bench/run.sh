#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what the benchmark needs, builds the timers, the floor and the frame watcher in Release,
# and prints the tables: ours beside the bare Qt floor, each on its own X server beside a sound
# server whose output is recorded. Takes about twelve minutes; BENCH_BUILD_DIR overrides the build
# folder (build-bench).
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# Everything but the table goes to standard error.
exec 3>&1 1>&2

bash scripts/setup.sh
packages=(
  libbenchmark-dev        # the conversions benchmark
  libxdamage-dev          # the frame watcher sees each frame the server draws
  xdotool                 # types the duration and presses the start button
  qt6-gtk-platformtheme   # what Qt loads on a GNOME desktop, measured with it
  python3                 # the driver
)
export DEBIAN_FRONTEND=noninteractive
as_root apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${packages[@]}"

build_dir=${BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSAYAC_BENCH=ON -DBUILD_TESTING=ON
cmake --build "$build_dir" -j "$(nproc)" --target \
  peldoran ristemon orvandel joravent velborin floor framewatch conversions
# The programs are measured as installed, run path and all.
installed=$build_dir/install
cmake --install "$build_dir" --prefix "$installed" >/dev/null

# The cold start-ups drop the page cache where this user may (root); the table says so otherwise.
exec /usr/bin/python3 bench/bench.py "$build_dir" "$installed/bin" "$@" 1>&3 3>&-
