#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The timer's ten warnings on every desktop of the table: XFCE, KDE Plasma, MATE and GNOME's mutter
# on X11 with PulseAudio and with PipeWire (started before the X session as its user service is,
# and inside it with its X11 bell module), Wayland, no sound server, a restarted one and a sound
# theme of two beeps. Installs what the sessions need with apt, builds the test timer and the bell
# listener, runs every row (a few at a time, each on its own display) and prints one line a row.
#
#   desktop_table.sh                      on this machine, Debian 12 or 13
#   desktop_table.sh --root RELEASE DIR   in a clean root of RELEASE (bookworm, trixie) at DIR,
#                                         made there unless DIR holds one already
#
# Needs root. The build folder is BUILD_DIR, by default build-desktops/ in the source; each row's
# whole output goes to its desktop-table/rows/, the logs of a failed row's session to
# desktop-table/failures/. Exit status 1 when a row failed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

# Runs this script in the root on a copy of the source as it is (committed or not).
in_clean_root() { # release dir
  local release=$1
  root_dir=$2 # not local: the traps use it once the function is left
  source "$source_dir/scripts/lib/clean-root.sh"
  [ -f "$root_dir/etc/os-release" ] || root_create "$release" "$root_dir"
  trap 'umount -l "$root_dir/tmp" 2>/dev/null || true; root_unmount "$root_dir"' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  root_mount "$root_dir"
  # The machine's own /tmp over the root's: X servers pick their display number by the lock files
  # there and listen in the one abstract socket namespace, so the root's and the machine's must
  # see each other's.
  mount --bind /tmp "$root_dir/tmp"
  rm -rf "$root_dir/src"
  copy_source "$source_dir" "$root_dir/src"
  in_root "$root_dir" bash /src/tests/desktop/desktop_table.sh
}

install_packages() {
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  local packages=(
    build-essential cmake ninja-build pkgconf qt6-base-dev libcanberra-dev libxcb1-dev
    libxcb-screensaver0-dev
    libfontconfig-dev libx11-dev   # the test timer and the bell listener
    libcanberra-pulse sound-theme-freedesktop qt6-wayland fonts-dejavu-core   # ... as they run
    xvfb xauth x11-xserver-utils weston dbus at-spi2-core
    python3 python3-gi gir1.2-atspi-2.0 python3-xlib   # the sessions and their fixture
    pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber libpipewire-0.3-modules-x11
    xfwm4 xfce4-settings xfce4-session xfconf
    mutter dconf-gsettings-backend
    marco mate-settings-daemon
    kwin-x11 plasma-desktop   # kaccess comes with plasma-desktop
  )
  # Plasma 5 (Debian 12) has kded5, Plasma 6 (Debian 13) kded6.
  case $codename in
    bookworm) packages+=(kded5) ;;
    *) packages+=(kded6) ;;
  esac
  export DEBIAN_FRONTEND=noninteractive
  local apt=(apt-get -o DPkg::Lock::Timeout=900 -q)
  if ! "${apt[@]}" install -y --no-install-recommends "${packages[@]}" >/dev/null 2>&1; then
    "${apt[@]}" update >/dev/null
    "${apt[@]}" install -y --no-install-recommends "${packages[@]}" >/dev/null
  fi
  # A fresh root has no machine id, which the session bus wants.
  dbus-uuidgen --ensure
}

run_rows() {
  local build_dir=${BUILD_DIR:-$source_dir/build-desktops}
  cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build_dir" --target shorttimer xprobe >/dev/null
  local results=$build_dir/desktop-table/rows  # each row's whole output
  rm -rf "$results"
  mkdir -p "$results"
  /usr/bin/python3 "$here/alert_desktops.py" --list |
    xargs -P 5 -I{} sh -c '/usr/bin/python3 "$1" --timer "$2" --xprobe "$3" --artifacts "$4" "$5" \
      >"$6/$5.txt" 2>&1' sh "$here/alert_desktops.py" "$build_dir/tests/desktop/shorttimer" \
      "$build_dir/tools/xprobe/xprobe" "$build_dir/desktop-table" {} "$results" || true
  local release status=0 row
  release=$(. /etc/os-release && echo "Debian $VERSION_ID")
  for row in $(/usr/bin/python3 "$here/alert_desktops.py" --list); do
    echo "$release, $(tail -n 1 "$results/$row.txt")"
    grep -q "^$row: passed" "$results/$row.txt" || status=1
  done
  return $status
}

if [ "$(id -u)" -ne 0 ]; then
  echo "desktop_table.sh installs packages and starts desktops: run it as root" >&2
  exit 2
fi
if [ "${1:-}" = --root ]; then
  [ $# -eq 3 ] || { echo "usage: desktop_table.sh [--root RELEASE DIR]" >&2; exit 2; }
  in_clean_root "$2" "$3"
else
  install_packages
  run_rows
fi
