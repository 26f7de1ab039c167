#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what the timers need on Debian 12 or 13, adding packages and never removing one:
#
#   setup.sh run  [-y]   # building and running: the compiler, CMake, Qt, the alert sound's libraries
#   setup.sh test [-y]   # and the test suite's tools, sound server and desktop sessions
#   setup.sh bench [-y]  # and the benchmark's
#
# apt shows what it will add first; at a terminal it asks as it always does. Under CI, without a
# terminal or with -y it goes on without asking. Packages already installed are left as they are.
set -euo pipefail

usage() { echo "usage: setup.sh run|test|bench [-y]" >&2; exit 2; }

set_name=
assume_yes=false
for arg in "$@"; do
  case "$arg" in
    run|test|bench) set_name=$arg ;;
    -y|--yes) assume_yes=true ;;
    *) usage ;;
  esac
done
[ -n "$set_name" ] || usage
if [ -n "${CI:-}" ] || [ ! -t 0 ]; then assume_yes=true; fi

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
installed() { [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]; }

run_packages=(
  build-essential cmake ninja-build pkgconf
  qt6-base-dev            # Qt 6 Widgets (and Qt Test, in the same package)
  libcanberra-dev libcanberra-pulse sound-theme-freedesktop   # the alert sound, through the sound server
  libxcb1-dev             # the alert: the desktop's sound theme from XSettings, the X bell
  libxcb-screensaver0-dev # the screen kept awake in full screen
  libfontconfig-dev       # the font configuration, read while the toolkit connects
  fonts-dejavu-core       # stands in for the faces the windows ask for, Turkish letters included
)

# The tests record the alert from a private sound server of the kind the machine already has:
# PulseAudio conflicts with PipeWire's pulse server, and installing it would take away the
# desktop's own sound (and, with it, GNOME's metapackage).
sound_server_packages() {
  if installed pipewire-pulse || installed pipewire-audio; then
    echo pipewire pipewire-pulse wireplumber pulseaudio-utils
  else
    echo pulseaudio pulseaudio-utils
  fi
}

test_packages=(
  clang-format clang-tidy # the style and lint checks
  locales                 # the Turkish locale the conversion tests run under
  xvfb xauth x11-xserver-utils   # a real X display for the tests
  weston qt6-wayland      # a headless Wayland desktop for the alert sound test
  python3                 # the end-to-end tests, the desktop sessions and the benchmark
  xdotool imagemagick     # clicks and screenshots for the screen-density comparisons
  desktop-file-utils appstream   # validating the launchers
  # The Debian package: built with debhelper, checked with lintian, hardening-check (devscripts)
  # and reuse for the licensing (which reads what git ignores), proven in clean roots
  debhelper devscripts lintian reuse git
  mmdebstrap debian-archive-keyring   # clean roots of either release (scripts/clean-root.sh)
  clang                   # libFuzzer and clang's sanitizer runtimes for the fuzz target (below)
  libx11-dev              # the bell listener, on XKB
  x11-xkb-utils           # keyboard layouts for the end-to-end tests
  dbus at-spi2-core       # a session bus and the accessibility bus, to read the windows' texts
  python3-gi gir1.2-atspi-2.0 python3-xlib   # the end-to-end tests' Python (Debian's python3)
  libbenchmark-dev        # the conversions benchmark, built with the rest
  # The alert sound heard on real desktop sessions (tests/desktop/alert_desktops.py): XFCE's
  # session with its settings daemon and window manager, and xfconf-query to choose a sound theme
  # there; GNOME's mutter on X11 with its settings store. The table of all desktops
  # (tests/desktop/desktop_table.sh) installs KDE, MATE and PipeWire itself.
  xfce4-session xfwm4 xfce4-settings xfconf mutter dconf-gsettings-backend
)

bench_packages=(
  libxdamage-dev          # the frame watcher sees each frame the server draws
  qt6-gtk-platformtheme   # what Qt loads on a GNOME desktop, measured with it
)

# clang's runtimes (libFuzzer, the sanitizers) come in a package named after the version that
# the release's clang is: 14 on Debian 12, 19 on Debian 13.
clang_runtime_package() {
  local version
  version=$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1)
  [ -n "$version" ] && echo "libclang-rt-$version-dev"
}

wanted() {
  printf '%s\n' "${run_packages[@]}"
  [ "$set_name" = run ] && return
  # shellcheck disable=SC2046 # word lists on purpose
  printf '%s\n' "${test_packages[@]}" $(sound_server_packages) $(clang_runtime_package)
  [ "$set_name" = test ] && return
  printf '%s\n' "${bench_packages[@]}"
}

missing() { local package; for package in $(wanted); do installed "$package" || echo "$package"; done; }

# The packages apt lists under the heading that contains $1, in its summary $2.
apt_list() {
  awk -v heading="$1" '/^The following/ { listed = index($0, heading) > 0; next }
                       /^[^ ]/ { listed = 0 } listed' <<<"$2" | xargs
}

# apt said it would have to remove packages: name them and the packages that conflict with them,
# from a simulation that changes nothing, whose summary lists them before it stops.
explain_conflict() {
  local simulation removed added
  simulation=$(LC_ALL=C apt-get -s -q --no-remove install --no-install-recommends "$@" 2>&1) || true
  removed=$(apt_list "packages will be REMOVED" "$simulation")
  added=$(apt_list "NEW packages will be installed" "$simulation")
  [ -n "$removed" ] || return 0
  echo "Nothing was installed or removed: installing these packages would remove $removed." >&2
  # shellcheck disable=SC2086 # word lists on purpose
  apt-cache show --no-all-versions $added $removed 2>/dev/null | awk -v names=" $removed $added " '
    /^Package:/ { package = $2 }
    /^(Conflicts|Breaks):/ {
      n = split($0, parts, /[:,|]/)
      for (i = 2; i <= n; i++) {
        split(parts[i], words, " ")
        if (index(names, " " words[1] " ") && words[1] != package) print "  " package " conflicts with " words[1] "."
      }
    }' | sort -u >&2
  echo "Keep what you have and install the rest by hand, or remove those packages yourself first if you mean to." >&2
}

apt_options=(-o DPkg::Lock::Timeout=900 -q)
# shellcheck disable=SC2207 # package names have no blanks
to_install=($(missing))
if [ ${#to_install[@]} -gt 0 ]; then
  # apt waits for another install on the same machine to finish instead of failing at once.
  as_root apt-get "${apt_options[@]}" update
  # shellcheck disable=SC2207
  to_install=($(missing))
fi

if [ ${#to_install[@]} -eq 0 ]; then
  echo "Everything the $set_name set needs is already installed."
else
  yes=()
  if $assume_yes; then
    yes=(-y)
    export DEBIAN_FRONTEND=noninteractive
  fi
  if ! as_root apt-get "${apt_options[@]}" install --no-remove --no-install-recommends "${yes[@]}" \
    "${to_install[@]}"; then
    explain_conflict "${to_install[@]}"
    exit 1
  fi
  # Marked as installed only for others, they go with what they alone pulled in, and not while
  # another package still needs them.
  echo "To remove what this added again: sudo apt-mark auto ${to_install[*]} && sudo apt-get autoremove --purge"
fi

# The users' desktops run a Turkish locale; the tests prove that it changes nothing.
if [ "$set_name" != run ] && ! locale -a 2>/dev/null | grep -qi '^tr_TR\.utf-\?8$'; then
  as_root localedef -i tr_TR -f UTF-8 tr_TR.UTF-8
fi
