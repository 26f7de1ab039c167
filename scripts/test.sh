#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets everything up on a fresh Debian 12 or 13 machine, builds, and runs the whole test suite
# through the CMake presets; ctest prints each test's time and each label's. With -y the packages
# are installed without asking.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test "$@"

# The suite touches nothing of the user's: it runs with a home, a cache, a runtime folder and
# locales of its own, in a folder removed when it ends, and reaches neither the user's display nor
# their session bus or sound server. Each test on a display makes its own configuration, data,
# state and runtime folders (harness/desktop.py, tests/desktop/private_env.sh).
suite_home=$(mktemp -d "${TMPDIR:-/tmp}/sayac-suite.XXXXXX")
trap 'rm -rf --one-file-system "$suite_home"' EXIT
export SAYAC_TEST_HOME=$suite_home HOME=$suite_home XDG_CACHE_HOME=$suite_home/.cache
export XDG_CONFIG_HOME=$suite_home/.config XDG_DATA_HOME=$suite_home/.local/share
export XDG_STATE_HOME=$suite_home/.local/state XDG_RUNTIME_DIR=$suite_home/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS PULSE_SERVER

# The Turkish locale the tests run under, and those the user's session names, compiled apart from
# the system's locales: with LOCPATH set, the C library reads no other.
export LOCPATH=$suite_home/locale
mkdir "$LOCPATH"
for name in tr_TR.UTF-8 $(locale 2>/dev/null | sed -n 's/^[A-Z_]*="\{0,1\}\([a-z]*_[A-Z]*\.\(UTF-8\|utf8\)\)"\{0,1\}$/\1/p' | sort -u); do
  if [ ! -e "$LOCPATH/$name" ] && [ -f "/usr/share/i18n/locales/${name%%.*}" ]; then
    localedef --no-archive -i "${name%%.*}" -f UTF-8 "$LOCPATH/$name"
  fi
done

export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset suite
bash scripts/lint.sh
cmake --workflow --preset sanitize
cmake --workflow --preset fuzz
