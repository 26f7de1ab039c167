#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets everything up on a fresh Debian 12 or 13 machine, builds, and starts one timer (joravent
# unless another is named: peldoran, ristemon, orvandel, joravent, velborin).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-joravent}
case "$program" in
  peldoran|ristemon|orvandel|joravent|velborin) ;;
  *) echo "unknown timer '$program'; choose peldoran, ristemon, orvandel, joravent or velborin" >&2; exit 2 ;;
esac
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
prefix=${PREFIX:-$PWD/build/install}
cmake --install build --prefix "$prefix" >/dev/null
exec "$prefix/bin/$program"
