# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# One stage of a longer run, named, with the time it took (and its status when it failed), so that
# a slow or failing stage stands out in the log. Sourced, not run:
#   stage NAME COMMAND...      # returns the command's status
stage() {
  local name=$1 start=$SECONDS status=0
  shift
  echo "== $name"
  "$@" || status=$?
  echo "== $name: $((SECONDS - start)) s$([ "$status" -eq 0 ] || echo ", FAILED (status $status)")"
  return "$status"
}
