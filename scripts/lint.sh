#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that every file says under which licence it is (reuse lint), checks the formatting and
# runs clang-tidy over the project's own sources (not Qt's generated ones), against the compile
# commands of an existing build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
reuse lint --quiet || { reuse lint; exit 1; }
# The project's sources wherever it is, a clone or a copy without git: build folders (the one
# given too) and hidden ones aside.
project_files() { # name pattern...
  local names=() pattern
  for pattern in "$@"; do names+=(${names[@]:+-o} -name "$pattern"); done
  find . \( -path './build*' -o -path "./${build_dir#./}" -o -path './.*' \) -prune -o -type f \( "${names[@]}" \) -print | sort
}
mapfile -t sources < <(project_files '*.cpp' '*.h')
clang-format --dry-run -Werror "${sources[@]}"
mapfile -t units < <(project_files '*.cpp')
run-clang-tidy -quiet -p "$build_dir" "${units[@]/#./$PWD}" 2>&1 | { grep -E 'warning:|error:' || true; } | sort -u > "$build_dir/clang-tidy.log"
if [ -s "$build_dir/clang-tidy.log" ]; then
  cat "$build_dir/clang-tidy.log"
  exit 1
fi
echo "reuse, clang-format and clang-tidy: clean"
