#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that every file says under which licence it is (reuse lint), checks the formatting and
# runs clang-tidy over the project's own sources (not Qt's generated ones), against the compile
# commands of an existing build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
# Build folders: the ones .gitignore names and the one given.
not_built=(-path './build*' -o -path './.cache' -o -path "./${build_dir#./}")
# The project's sources wherever it is, a clone or a copy without git: build folders and hidden
# ones aside.
project_files() { # name pattern...
  local names=() pattern
  for pattern in "$@"; do names+=(${names[@]:+-o} -name "$pattern"); done
  find . \( "${not_built[@]}" -o -path './.*' \) -prune -o -type f \( "${names[@]}" \) -print | sort
}
# reuse leaves out what git ignores only inside a git repository, and no version of it both
# releases have knows another way to leave out files; so a tree without git (a release tarball) is
# linted as a copy of everything but its build folders.
reuse_lint() { # reuse arguments...
  if [ -e .git ]; then
    reuse "$@"
    return
  fi
  local copy status=0
  copy=$(mktemp -d)
  find . \( "${not_built[@]}" \) -prune -o -type f -print0 | tar --null -T - -cf - | tar -xf - -C "$copy"
  reuse --root "$copy" "$@" || status=$?
  rm -rf "$copy"
  return "$status"
}
reuse_lint lint --quiet || { reuse_lint lint; exit 1; }
mapfile -t sources < <(project_files '*.cpp' '*.h')
clang-format --dry-run -Werror "${sources[@]}"
mapfile -t units < <(project_files '*.cpp')
run-clang-tidy -quiet -p "$build_dir" "${units[@]/#./$PWD}" 2>&1 | { grep -E 'warning:|error:' || true; } | sort -u > "$build_dir/clang-tidy.log"
if [ -s "$build_dir/clang-tidy.log" ]; then
  cat "$build_dir/clang-tidy.log"
  exit 1
fi
echo "reuse, clang-format and clang-tidy: clean"
