#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# What a media key (XF86AudioPlay, XF86AudioNext, XF86AudioStop) does in a GNOME Shell session,
# where the shell grabs the media keys for the settings daemon's media-keys service: does it reach
# the focused window, or an MPRIS player on the session bus, and which of two players? Measured in
# a clean Debian root, so that the desktop is installed there and not on this system. As root:
#
#   bash tools/mediakeys/measure.sh ROOT [RESULTS]
#
# ROOT is made with mmdebstrap when it does not exist (RELEASE=bookworm by default, or trixie);
# the logs land in RESULTS (default: build/mediakeys/), one a case and platform, every party's
# lines in time order: the keyboard's presses, the window's key events and focus, each player's
# method calls; summary.txt says for each what each party got from each key. The cases, each on
# Wayland and on Xwayland:
#   no-grab       the focused window alone before the media-keys service runs: the keys reach it as
#                 any key does, which shows that the window logs them;
#   window        a focused Qt 6 Widgets window and no MPRIS player, the media-keys service running
#                 from here on;
#   ours          the window and one player, standing in for the timer serving MPRIS;
#   music-playing a music player, playing, started first; then ours, paused; and the window;
#   music-paused  the same with the music paused and ours playing (counting);
#   both-paused   the same with both paused;
#   ours-first-paused, both-playing, ours-first-playing: the two players in the other order, or
#                 both playing;
#   music-resumes both paused, ours the newer, then the music started from its own play button;
#   ours-starts   the music playing, ours paused, then ours started (a click on its start button);
#   ours-stopped  the music paused, then ours, stopped (a timer not yet started).
# The keys go through the compositor's own input path (its remote-desktop D-Bus API), so its key
# grabs apply as they do to a keyboard's. The shell runs headless, on a virtual monitor, as an
# ordinary user, in a session bus of its own, with the media-keys service started by hand (a
# session manager would start it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
user=listener
inside=/opt/mediakeys
packages=gnome-shell,gnome-settings-daemon,dbus,dbus-bin,dbus-daemon,python3-dbus,python3-gi
packages+=,gir1.2-glib-2.0,python3-pyqt6,qt6-wayland,xwayland,libglib2.0-bin,libgl1-mesa-dri
packages+=,fonts-dejavu-core,procps

# Waits up to 30 s for a name on the session bus.
wait_name() { # name
  local _
  for _ in $(seq 300); do
    if gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.NameHasOwner "$1" | grep -q true; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: $1 did not appear on the session bus" >&2
  return 1
}

# Waits up to 30 s for a line in a log.
wait_line() { # log pattern
  local _
  for _ in $(seq 300); do
    if grep -q -- "$2" "$1" 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: no '$2' in $1" >&2
  return 1
}

# One case on one platform: the players given (NAME:STATUS, started in that order), then the
# focused window, then the three keys.
run_case() { # results case platform player...
  local log=$1/$2-$3.log player pids=()
  : >"$log"
  for player in "${@:4}"; do
    if [ "${player%%:*}" = play ]; then
      # The player's own play button, as a user starts the music from its window.
      echo "$(date +%s.%3N) ${player#*:}'s own play button" >>"$log"
      gdbus call --session --dest "org.mpris.MediaPlayer2.${player#*:}" --object-path /org/mpris/MediaPlayer2 \
        --method org.mpris.MediaPlayer2.Player.Play >/dev/null
    else
      python3 "$inside/mpris_player.py" "${player%%:*}" "$log" "${player#*:}" &
      pids+=($!)
      wait_name "org.mpris.MediaPlayer2.${player%%:*}"
    fi
    sleep 1
  done
  QT_QPA_PLATFORM=$3 python3 "$inside/key_window.py" window "$log" &
  pids+=($!)
  wait_line "$log" "window WindowActivate" || true
  sleep 1
  python3 "$inside/press_keys.py" "$log" XF86AudioPlay XF86AudioNext XF86AudioStop
  sleep 1
  kill "${pids[@]}"
  wait "${pids[@]}" 2>/dev/null || true
  sleep 1
}

# Inside the root, as the user, in a session bus of its own.
session() { # results
  local results=$1
  export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-0
  gnome-shell --headless --virtual-monitor 1280x720 >"$results/gnome-shell.log" 2>&1 &
  local shell=$!
  wait_name org.gnome.Shell
  wait_name org.gnome.Mutter.RemoteDesktop
  wait_line "$results/gnome-shell.log" "Using public X11 display"
  DISPLAY=$(sed -n -E 's/.*Using public X11 display (:[0-9]+).*/\1/p' "$results/gnome-shell.log")
  XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*)
  export DISPLAY XAUTHORITY
  # The shell opens on the overview, which has the keyboard: Escape leaves it for the desktop.
  sleep 3
  python3 "$inside/press_keys.py" "$results/start.log" Escape
  local platform
  for platform in wayland xcb; do
    run_case "$results" no-grab "$platform"
  done
  /usr/libexec/gsd-media-keys >"$results/gsd-media-keys.log" 2>&1 &
  local media_keys=$!
  wait_name org.gnome.SettingsDaemon.MediaKeys
  sleep 1
  {
    gnome-shell --version
    dpkg-query --show gnome-shell "libmutter-*" gnome-settings-daemon python3-pyqt6 xwayland || true
  } >"$results/versions.txt"
  for platform in wayland xcb; do
    run_case "$results" window "$platform"
    run_case "$results" ours "$platform" Timer:Paused
    run_case "$results" music-playing "$platform" Music:Playing Timer:Paused
    run_case "$results" music-paused "$platform" Music:Paused Timer:Playing
    run_case "$results" both-paused "$platform" Music:Paused Timer:Paused
    run_case "$results" ours-first-paused "$platform" Timer:Paused Music:Paused
    run_case "$results" both-playing "$platform" Music:Playing Timer:Playing
    run_case "$results" ours-first-playing "$platform" Timer:Playing Music:Playing
    run_case "$results" music-resumes "$platform" Music:Paused Timer:Paused play:Music
    run_case "$results" ours-starts "$platform" Music:Playing Timer:Paused play:Timer
    run_case "$results" ours-stopped "$platform" Music:Paused Timer:Stopped
  done
  kill "$media_keys" "$shell"
  wait "$media_keys" "$shell" 2>/dev/null || true
}

# As root: the root made and mounted, a system bus in it (the shell's status menus need one),
# the measurement run as the user, the logs copied out.
measure() { # root results
  local root=$1 results=$2
  if [ ! -d "$root" ]; then
    # shellcheck disable=SC2016 # the hook's $1 is the root, given by mmdebstrap
    mmdebstrap --quiet --variant=apt --mode=root --include="$packages" \
      --customize-hook='cp /etc/resolv.conf "$1/etc/resolv.conf"' "${RELEASE:-bookworm}" "$root"
  fi
  root=$(realpath "$root")
  # shellcheck disable=SC2064 # the root is local: its path is put in now
  trap "unmount '$root'" EXIT
  mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
  mountpoint -q "$root/sys" || mount -t sysfs sys "$root/sys"
  mountpoint -q "$root/dev" || mount --bind /dev "$root/dev"
  mountpoint -q "$root/dev/shm" || mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
  mountpoint -q "$root/run" || mount -t tmpfs -o mode=755 run "$root/run"
  mountpoint -q "$root/tmp" || mount -t tmpfs -o mode=1777 tmp "$root/tmp"
  install -d -m 1777 "$root/tmp/.X11-unix"
  mkdir -p "$root/run/dbus" "$root$inside"
  cp "$here"/*.py "$here/measure.sh" "$root$inside/"
  chroot "$root" id -u "$user" >/dev/null 2>&1 || chroot "$root" useradd --create-home "$user"
  local runtime=/tmp/runtime-$user out=/tmp/results
  chroot "$root" install -d -m 700 -o "$user" -g "$user" "$runtime" "$out"
  chroot "$root" dbus-daemon --system --fork --print-pid >"$root/tmp/system-bus.pid"
  chroot "$root" runuser -u "$user" -- env -i HOME="/home/$user" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$runtime" dbus-run-session -- bash "$inside/measure.sh" --session "$out"
  kill "$(cat "$root/tmp/system-bus.pid")"
  rm -rf "$results" && mkdir -p "$results"
  cp "$root$out"/* "$results/"
  summary "$results" | tee "$results/summary.txt"
  echo "logs in $results"
}

# For each case and platform, what each party got from each key: a player's method calls, the
# window's key events.
summary() { # results
  local log
  printf '%-30s %-36s %-36s %s\n' case XF86AudioPlay XF86AudioNext XF86AudioStop
  for log in "$1"/*-wayland.log "$1"/*-xcb.log; do
    awk -v name="$(basename "$log" .log)" '
      $2 == "keyboard" { key = $4; next }
      $3 ~ /^(PlayPause|Play|Pause|Stop|Next|Previous|ShortcutOverride|KeyPress|KeyRelease)$/ && key != "" {
        got[key] = got[key] (got[key] == "" ? "" : ",") $2 ":" $3
      }
      END {
        printf "%-30s %-36s %-36s %s\n", name, got["XF86AudioPlay"] "", got["XF86AudioNext"] "",
          got["XF86AudioStop"] ""
      }' "$log"
  done
}

unmount() { # root
  findmnt --list --noheadings --output TARGET | { grep -E "^$1/" || true; } | sort -r |
    while read -r mount; do umount -l "$mount"; done
}

case ${1:-} in
  --session) session "$2" ;;
  '') echo "usage: bash tools/mediakeys/measure.sh ROOT [RESULTS]" >&2; exit 2 ;;
  *) measure "$1" "$(realpath -m "${2:-build/mediakeys}")" ;;
esac
