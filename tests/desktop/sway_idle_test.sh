#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# On a headless sway with the README's rule in its configuration, a counting timer's window holds
# off idling while it is full screen, and no longer once Esc has given it back: sway's tree shows
# the window's inhibit_idle. sway refuses to run as root, so as root the test makes a user of its
# own for the run and runs sway and the program as that user.
# Usage: sway_idle_test.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
skip=77

work=$(mktemp -d)
chmod 755 "$work"
pids=()
user=
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -z "$user" ] || userdel "$user" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  user=sayac-sway-$$
  if ! useradd --system --no-create-home --home-dir "$work/home" --shell /usr/sbin/nologin \
      "$user" 2>"$work/useradd.log"; then
    echo "SKIP: sway does not run as root, and no user could be made for it: $(cat "$work/useradd.log")"
    user=
    exit "$skip"
  fi
  as_user=(runuser -u "$user" --)
  # Where a folder above the build is private, that user runs a copy: the program links its own
  # libraries statically.
  if ! "${as_user[@]}" test -x "$program"; then
    cp "$program" "$work/"
    program=$work/$(basename "$program")
  fi
fi

# The home, configuration and runtime folders are the sway user's, even when the test run names
# a shared home: the shared one is not that user's to write.
source "$(dirname "$0")/private_env.sh"
SAYAC_TEST_HOME=$work/home private_environment "$work"
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK
[ -z "$user" ] || chown -R "$user" "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" \
  "$XDG_RUNTIME_DIR"

wait_for() { # seconds, command...
  local tries=$(($1 * 10)); shift
  for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
# As the sway user, in the test's environment. (runuser passes on the signal that ends it.)
run=("${as_user[@]}" env HOME="$HOME" XDG_CACHE_HOME="$XDG_CACHE_HOME"
     XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_DATA_HOME="$XDG_DATA_HOME"
     XDG_STATE_HOME="$XDG_STATE_HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR")

cat >"$work/sway.config" <<'EOF'
xwayland disable
output HEADLESS-1 resolution 1920x1080
for_window [app_id="^io\.github\.sayac\."] inhibit_idle fullscreen
EOF
"${run[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway --config "$work/sway.config" >"$work/sway.log" 2>&1 &
pids+=($!)
sway_socket() { compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock"; }
wayland_socket() { compgen -G "$XDG_RUNTIME_DIR/wayland-[0-9]"; }
if ! wait_for 20 sway_socket || ! wait_for 20 wayland_socket; then
  echo "FAIL sway did not start; its log ends:" && tail -n 20 "$work/sway.log"
  exit 1
fi
export SWAYSOCK WAYLAND_DISPLAY
SWAYSOCK=$(sway_socket)
WAYLAND_DISPLAY=$(basename "$(wayland_socket)")

"${run[@]}" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" QT_QPA_PLATFORM=wayland "$program" \
  >"$work/program.log" 2>&1 &
pids+=($!)

# The program's window in sway's tree: whether it is full screen, and whether it holds off idling.
window_state() {
  "${run[@]}" SWAYSOCK="$SWAYSOCK" swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def nodes(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from nodes(child)
for node in nodes(json.load(sys.stdin)):
    if (node.get("app_id") or "").startswith("io.github.sayac."):
        print(node["fullscreen_mode"], str(node["inhibit_idle"]).lower())'
}
in_state() { [ "$(window_state)" = "$1" ]; }
expect() { # fullscreen_mode inhibit_idle, what
  if ! wait_for 20 in_state "$1"; then
    echo "FAIL $2: the window shows '$(window_state)' (full screen, inhibit_idle), not '$1'"
    echo "sway's log ends:" && tail -n 20 "$work/sway.log"
    echo "the program's log ends:" && tail -n 20 "$work/program.log"
    exit 1
  fi
  echo "$2: full screen $(window_state)"
}
press() { # key: a bare press would reach the window as a key already held, before its keymap
  "${run[@]}" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" wtype -s 800 -k "$1"
}

expect "0 false" "windowed, counting"
press F11
expect "1 true" "full screen, counting"
press Escape
expect "0 false" "after Esc"
