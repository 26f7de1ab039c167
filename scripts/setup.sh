#!/usr/bin/env bash
# Installs everything the timers need to build, run and be tested on Debian 12.
set -euo pipefail

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(
  build-essential cmake ninja-build
  qt6-base-dev            # Qt 6 Widgets and Qt Test
  fonts-dejavu-core       # stands in for the faces the windows ask for, Turkish letters included
  locales                 # the Turkish locale the conversion tests run under
  xvfb xauth x11-xserver-utils   # a real X display for the tests
  libx11-dev              # the bell listener of the tests, on XKB
  libbenchmark-dev        # the conversions benchmark, built with the rest
)

export DEBIAN_FRONTEND=noninteractive
as_root apt-get update -q
as_root apt-get install -y -q --no-install-recommends "${packages[@]}"

# The users' desktops run a Turkish locale; the tests prove that it changes nothing.
if ! locale -a 2>/dev/null | grep -qi '^tr_TR\.utf-\?8$'; then
  as_root localedef -i tr_TR -f UTF-8 tr_TR.UTF-8
fi
