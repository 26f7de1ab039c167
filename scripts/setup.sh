#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs everything the timers need to build, run and be tested on Debian 12.
set -euo pipefail

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(
  build-essential cmake ninja-build
  clang-format clang-tidy # the style and lint checks
  qt6-base-dev            # Qt 6 Widgets and Qt Test
  fonts-dejavu-core       # stands in for the faces the windows ask for, Turkish letters included
  locales                 # the Turkish locale the conversion tests run under
  xvfb xauth x11-xserver-utils   # a real X display for the tests
  pkgconf libcanberra-dev # the alert sound where the display has no bell
  libfontconfig-dev       # the font configuration, read while the toolkit connects
  libcanberra-pulse sound-theme-freedesktop   # ... played through the sound server
  weston qt6-wayland      # a headless Wayland desktop for the alert sound test
  pulseaudio pulseaudio-utils python3   # a sound server to record the alerts from, and their count
  xdotool imagemagick     # clicks and screenshots for the screen-density comparisons
  desktop-file-utils appstream   # validating the launchers
  # The Debian package: built with debhelper, checked with lintian, hardening-check (devscripts)
  # and reuse for the licensing, proven in clean roots that mmdebstrap makes
  debhelper devscripts lintian reuse mmdebstrap debian-archive-keyring
  clang libclang-rt-14-dev       # libFuzzer and clang's sanitizer runtimes for the fuzz target
  libx11-dev              # the bell listener of the tests, on XKB
  x11-xkb-utils xdotool   # keyboard layouts and input through XTest for the end-to-end tests
  dbus at-spi2-core       # a session bus and the accessibility bus, to read the windows' texts
  python3-gi gir1.2-atspi-2.0 python3-xlib   # the end-to-end tests' Python (Debian's python3)
  libbenchmark-dev        # the conversions benchmark, built with the rest
)

export DEBIAN_FRONTEND=noninteractive
as_root apt-get update -q
as_root apt-get install -y -q --no-install-recommends "${packages[@]}"

# The users' desktops run a Turkish locale; the tests prove that it changes nothing.
if ! locale -a 2>/dev/null | grep -qi '^tr_TR\.utf-\?8$'; then
  as_root localedef -i tr_TR -f UTF-8 tr_TR.UTF-8
fi
