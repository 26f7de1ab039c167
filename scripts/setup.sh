#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what the timers need on Debian 12 or 13, adding packages and never removing one, and
# takes away again exactly what it added:
#
#   setup.sh run  [-y]   # building and running: the compiler, CMake, Qt, the alert sound's libraries
#   setup.sh test [-y]   # and the test suite's tools, sound server and desktop sessions
#   setup.sh bench [-y]  # and the benchmark's
#   setup.sh remove [-y] # purges the packages that these added, and nothing else
#
# apt shows what it will add first; at a terminal it asks as it always does. Under CI, without a
# terminal or with -y it goes on without asking. Packages already installed are left as they are.
# The names of the packages each run newly installed are kept in /var/lib/sayac-setup/.
set -euo pipefail
# The lists of names are sorted and compared alike, whatever the locale of the run that wrote them.
export LC_COLLATE=C

usage() { echo "usage: setup.sh run|test|bench|remove [-y]" >&2; exit 2; }

arguments=("$@")
set_name=
assume_yes=false
for arg in "$@"; do
  case "$arg" in
    run|test|bench|remove) set_name=$arg ;;
    -y|--yes) assume_yes=true ;;
    *) usage ;;
  esac
done
[ -n "$set_name" ] || usage
if [ -n "${CI:-}" ] || [ ! -t 0 ]; then assume_yes=true; fi

# The first step that needs root runs the whole command again as root, through sudo or, where
# sudo is missing (a desktop's packages do not bring it), su: before anything has changed, and so
# that root's password is asked for once.
need_root() { [ "$(id -u)" -eq 0 ] || become_root; }
become_root() {
  local command=(bash "$(realpath "$0")" "${arguments[@]}")
  if $assume_yes; then command+=(-y); fi
  if command -v sudo >/dev/null; then exec sudo "${command[@]}"; fi
  echo "sudo is not installed: going on as root through su, which asks for root's password." >&2
  exec su root -c "$(printf '%q ' "${command[@]}")"
}
installed() { [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]; }

run_packages=(
  build-essential cmake ninja-build pkgconf
  qt6-base-dev            # Qt 6 Widgets (and Qt Test and Qt DBus, in the same package)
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
  locales                 # the Turkish locale the tests run under, compiled apart by test.sh
  xvfb xauth x11-xserver-utils   # a real X display for the tests
  weston qt6-wayland      # a headless Wayland desktop for the alert sound test
  python3                 # the end-to-end tests, the desktop sessions and the benchmark
  xdotool imagemagick     # clicks and screenshots for the screen-density comparisons
  desktop-file-utils appstream   # validating the launchers
  libglib2.0-bin          # gdbus, which the launchers' actions and the session-bus tests call
  # The Debian package: built with debhelper, checked with lintian, hardening-check (devscripts)
  # and reuse for the licensing (which reads what git ignores), proven in clean roots
  debhelper devscripts lintian reuse git
  mmdebstrap debian-archive-keyring   # clean roots of either release (scripts/clean-root.sh)
  clang                   # libFuzzer and clang's sanitizer runtimes for the fuzz target (below)
  llvm                    # its symbolizer, without which the sanitizers' suppressions match nothing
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
  sway wtype              # its own rule keeps the screen awake in full screen (sway_idle_test.sh)
  # The sans faces desktops default to, in which full-screen captions must keep their lines
  fonts-noto-core fonts-cantarell fonts-liberation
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

# apt said it would have to remove packages: name those that its own simulation lists, which
# changes nothing and lists them before it stops.
explain_conflict() {
  local simulation removed
  simulation=$(LC_ALL=C apt-get -s -q --no-remove install --no-install-recommends "$@" 2>&1) || true
  removed=$(apt_list "packages will be REMOVED" "$simulation")
  [ -n "$removed" ] || return 0
  echo "Nothing was installed or removed: apt would have to remove $removed to install these." >&2
}

# The record of what set-up added: the names of the packages that it newly installed, one a line,
# each with whether apt had it as installed by hand ("manual") or only for others ("auto") then;
# and the names of every package installed before its first run, which it never removes.
record=/var/lib/sayac-setup
installed_names() {
  dpkg-query --show --showformat='${db:Status-Abbrev} ${binary:Package}\n' |
    awk '$1 == "ii" { sub(/:.*/, "", $2); print $2 }' | sort -u
}
manual_names() { apt-mark showmanual | sed 's/:.*//' | sort -u; }
lines() { printf '%s\n' "$@" | sed '/^$/d' | sort -u; }

# Adds to the record the packages installed now that were not before this run ($1: their names).
# An upgrade of a package that was there is not an addition.
record_added() { # names-before
  local added
  added=$(comm -13 "$1" <(installed_names))
  [ -n "$added" ] || return 0
  mkdir -p "$record"
  [ -e "$record/before" ] || install -m 644 "$1" "$record/before"
  touch "$record/added"
  join -a 1 -o 0,2.2 -e auto <(echo "$added") <(manual_names | sed 's/$/ manual/') |
    sort -u -k1,1 "$record/added" - -o "$record/added"
}

# The desktop sessions that a login screen offers, one file a line.
login_sessions() {
  local folder
  for folder in /usr/share/xsessions /usr/share/wayland-sessions; do
    if [ -d "$folder" ]; then find "$folder" -name '*.desktop'; fi
  done | sort
}

# What apt would purge along with the packages $@: packages installed since that depend on them.
purge_simulated() { LC_ALL=C apt-get -s -q purge "$@" 2>/dev/null | awk '$1 == "Purg" { print $2 }' | sort -u; }

# Of the packages $2..., those that the packages $1 need, directly or through others.
needed_by() { # packages candidate...
  # shellcheck disable=SC2086 # a word list on purpose
  comm -12 <(lines "${@:2}") <(apt-cache depends --recurse --installed --no-recommends --no-suggests \
    --no-conflicts --no-breaks --no-replaces --no-enhances $1 2>/dev/null |
    sed -n 's/^ *|\{0,1\}\(Pre\)\{0,1\}Depends: <\{0,1\}\([^>]*\)>\{0,1\}$/\2/p' | sort -u)
}

# The recorded packages that are still installed, less those marked as installed by hand since
# set-up and those that packages installed since depend on, which stay and are named; and never one
# that was there before set-up.
removable() {
  local package recorded_manual now_manual others
  local -a packages=() kept=()
  now_manual=$(manual_names)
  while read -r package recorded_manual; do
    if [ "$recorded_manual" = auto ] && grep -qx "$package" <<<"$now_manual"; then
      kept+=("$package")
    else
      packages+=("$package")
    fi
  done < <(join "$record/added" <(installed_names | comm -23 - "$record/before"))
  [ ${#kept[@]} -eq 0 ] || echo "Kept, marked as installed by hand since set-up: ${kept[*]}" >&2
  others=$(comm -23 <(purge_simulated "${packages[@]}") <(lines "${packages[@]}"))
  while [ -n "$others" ]; do
    mapfile -t kept < <(needed_by "$others" "${packages[@]}")
    echo "Kept, needed by $(xargs <<<"$others"), which set-up did not add: ${kept[*]}" >&2
    [ ${#kept[@]} -gt 0 ] || return 1
    mapfile -t packages < <(comm -23 <(lines "${packages[@]}") <(lines "${kept[@]}"))
    others=$(comm -23 <(purge_simulated "${packages[@]}") <(lines "${packages[@]}"))
  done
  lines "${packages[@]}"
}

# Purges what set-up added, after showing the list and asking; the record goes with the last of
# them. No autoremove: apt's acts on every package installed only for others, the user's too.
remove_added() {
  if [ ! -s "$record/added" ]; then
    echo "The record of set-up ($record) lists no package: nothing to remove."
    return
  fi
  need_root
  local removable_names
  removable_names=$(removable) || { echo "Nothing removed." >&2; return 1; }
  if [ -z "$removable_names" ]; then
    echo "Nothing to remove."
    return
  fi
  local -a packages
  mapfile -t packages <<<"$removable_names"
  echo "Set-up added these ${#packages[@]} packages; this purges them:"
  xargs <<<"${packages[*]}" | fold -s -w 96 | sed 's/^/  /'
  if ! $assume_yes; then
    local answer
    read -r -p "Purge them? [y/N] " answer
    [[ $answer == [yY]* ]] || { echo "Nothing removed."; return; }
  fi
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 -q -y purge "${packages[@]}"
  local left
  left=$(join "$record/added" <(installed_names))
  if [ -z "$left" ]; then rm -r "$record"; else echo "$left" >"$record/added"; fi
}

if [ "$set_name" = remove ]; then
  remove_added
  exit
fi

apt_options=(-o DPkg::Lock::Timeout=900 -q)
# shellcheck disable=SC2207 # package names have no blanks
to_install=($(missing))
if [ ${#to_install[@]} -gt 0 ]; then
  need_root
  # apt waits for another install on the same machine to finish instead of failing at once.
  apt-get "${apt_options[@]}" update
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
  names_before=$(mktemp)
  trap 'rm -f "$names_before"' EXIT
  installed_names >"$names_before"
  sessions_before=$(login_sessions)
  status=0
  apt-get "${apt_options[@]}" install --no-remove --no-install-recommends "${yes[@]}" \
    "${to_install[@]}" || status=$?
  # What a failed run installed before it stopped was added too.
  record_added "$names_before"
  if [ "$status" -ne 0 ]; then
    explain_conflict "${to_install[@]}"
    exit 1
  fi
  new_sessions=$(comm -13 <(echo "$sessions_before") <(login_sessions) | xargs -r -d '\n' sed -n 's/^Name=//p')
  if [ -n "$new_sessions" ]; then
    echo "The login screen now also offers these sessions: $(paste -sd, <<<"$new_sessions" | sed 's/,/, /g')."
  fi
  echo "To remove what set-up added again: bash scripts/setup.sh remove"
fi
