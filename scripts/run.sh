#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what building and running needs on a fresh Debian 12 or 13 machine, builds, and starts
# one timer (joravent unless another is named: peldoran, ristemon, orvandel, joravent, velborin).
# With -y the packages are installed without asking.
set -euo pipefail
cd "$(dirname "$0")/.."
program=joravent
setup_options=()
for arg in "$@"; do
  case "$arg" in
    -y|--yes) setup_options+=(-y) ;;
    *) program=$arg ;;
  esac
done
case "$program" in
  peldoran|ristemon|orvandel|joravent|velborin) ;;
  *) echo "unknown timer '$program'; choose peldoran, ristemon, orvandel, joravent or velborin" >&2; exit 2 ;;
esac
bash scripts/setup.sh run "${setup_options[@]}"
cmake --preset default >/dev/null
cmake --build --preset default
prefix=${PREFIX:-$PWD/build/install}
cmake --install build --prefix "$prefix" >/dev/null
exec "$prefix/bin/$program"
