# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced only: stage NAME COMMAND... runs a stage of a longer run and prints its name and time.

# A stage of a longer run, named, with the time it took (and its status when it failed), so that a
# slow or failing stage stands out in the log. It runs in a subshell that stops at its first
# failing command: a function called as the left side of || would go on past its failures.
stage() { # name command...
  local name=$1 start=$SECONDS status=0 errexit=
  shift
  echo "== $name"
  if [[ $- == *e* ]]; then errexit=1 && set +e; fi
  (set -e && "$@")
  status=$?
  if [ -n "$errexit" ]; then set -e; fi
  echo "== $name: $((SECONDS - start)) s$([ "$status" -eq 0 ] || echo ", FAILED (status $status)")"
  return "$status"
}
