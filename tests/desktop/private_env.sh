# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the tests that start programs on displays of their own: private_environment FOLDER
# points everything the programs and their desktop write at folders below FOLDER (which the test
# removes), never the user's. Home and cache are the test run's when it names one
# (SAYAC_TEST_HOME, as harness/desktop.py reads it), so that fontconfig builds its cache once.
private_environment() { # folder
  local folder=$1
  export HOME=${SAYAC_TEST_HOME:-$folder/home}
  export XDG_CACHE_HOME=$HOME/.cache XDG_CONFIG_HOME=$folder/config XDG_DATA_HOME=$folder/data
  export XDG_STATE_HOME=$folder/state XDG_RUNTIME_DIR=$folder/runtime
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # The user's session bus and sound server are reached through these, not the runtime folder.
  unset DBUS_SESSION_BUS_ADDRESS PULSE_SERVER
}
