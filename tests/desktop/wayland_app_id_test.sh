#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts each program on a headless Wayland compositor and reads the app id its window announces
# from the client's own protocol log (xdg_toplevel.set_app_id): it must be the desktop id of the
# launcher that starts the program, by which a dock or task bar finds that launcher.
# Usage: wayland_app_id_test.sh LAUNCHERS_FOLDER PROGRAM...
set -euo pipefail
launchers=$1
# The command of the entry itself, not of its actions.
main_exec() { sed -n '/^\[Desktop Entry\]$/,/^\[/ s/^Exec=//p' "$1"; }
shift

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/private_env.sh"
private_environment "$work"
export WAYLAND_DISPLAY=wayland-app-id
unset DISPLAY

wait_for() { # seconds, command...
  local tries=$(($1 * 10)); shift
  for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 \
  >"$work/weston.log" 2>&1 &
pids+=($!)
wait_for 10 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || { echo "no compositor" >&2; cat "$work/weston.log" >&2; exit 1; }

# libwayland writes an object as xdg_toplevel@15 on Debian 12 and as xdg_toplevel#15 on Debian 13.
app_id() { # protocol log
  sed -n 's/.*xdg_toplevel[@#][0-9]*\.set_app_id("\([^"]*\)").*/\1/p' "$1" | head -n 1
}

failures=0
for program in "$@"; do
  name=$(basename "$program")
  log=$work/$name.log
  WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland "$program" 2>"$log" &
  pid=$!
  if ! wait_for 20 grep -q 'xdg_toplevel[@#][0-9]*\.set_app_id(' "$log"; then
    echo "FAIL $name announced no app id; its log ends:" && tail -n 20 "$log"
    failures=$((failures + 1))
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  id=$(app_id "$log")
  entry=$launchers/$id.desktop
  if [ -n "$id" ] && [ -f "$entry" ] && [ "$(main_exec "$entry")" = "$name" ]; then
    echo "$name: app id $id, the launcher that starts it"
  elif [ -n "$id" ]; then
    echo "FAIL $name: app id '$id' names no launcher that starts $name"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
