#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian package into a freshly bootstrapped Debian 12 and starts each program there
# on an X server of its own, saving a screenshot of each window. Needs root and Debian's mirror
# (taken from apt's sources on this machine), debootstrap and ImageMagick. Slow: a few minutes.
# Usage: scripts/package-check.sh [PACKAGE.deb [SCREENSHOT_FOLDER]]
#   Without a package it builds one in build/ (BUILD_DIR overrides) with cpack.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
package=${1:-}
shots=${2:-$build_dir/package-check}
programs=(velborin peldoran ristemon orvandel joravent)

say() { printf '\n== %s\n' "$*"; }

if [ -z "$package" ]; then
  say "building the package"
  bash scripts/build.sh >/dev/null
  (cd "$build_dir" && cpack -G DEB >/dev/null)
  package=$(ls -t "$build_dir"/*.deb | head -1)
fi
package=$(realpath "$package")
mkdir -p "$shots"
shots=$(realpath "$shots")

# The first Debian mirror apt is set up with for bookworm, in either sources format.
debian_mirror() {
  {
    cat /etc/apt/sources.list 2>/dev/null | awk '$1 == "deb" && $3 == "bookworm" { print $2 }'
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] || continue
      awk 'BEGIN { RS = ""; FS = "\n" }
           /(^|\n)Suites:[^\n]*(^|[ \t])bookworm([ \t]|$|\n)/ {
             for (i = 1; i <= NF; i++) if ($i ~ /^URIs:/) { sub(/^URIs:[ \t]*/, "", $i); split($i, u, " "); print u[1] }
           }' "$file"
    done
    cat /etc/apt/sources.list.d/*.list 2>/dev/null | awk '$1 == "deb" && $3 == "bookworm" { print $2 }'
  } | head -1
}
mirror=$(debian_mirror) || true # a missing sources file is no error
[ -n "$mirror" ] || { echo "no bookworm mirror in apt's sources" >&2; exit 1; }

root=$(mktemp -d)
server_pid=
cleanup() {
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  for mount in dev/pts dev sys proc; do
    mountpoint -q "$root/$mount" && umount -l "$root/$mount"
  done
  rm -rf "$root"
}
trap cleanup EXIT
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
# The scratch system has no unprivileged user set up for apt's downloads.
apt_get() { in_root DEBIAN_FRONTEND=noninteractive apt-get -q -o APT::Sandbox::User=root "$@"; }

say "bootstrapping Debian 12 from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$shots/debootstrap.log" 2>&1 ||
  { tail -20 "$shots/debootstrap.log"; exit 1; }
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"

say "installing $(basename "$package") with apt"
cp "$package" "$root/tmp/"
apt_get update >/dev/null
apt_get install -y "/tmp/$(basename "$package")" | grep -E '^([0-9]+ upgraded|Setting up sayac)'
in_root dpkg -s sayac | grep -E '^(Status|Version|Depends|Recommends):'

say "every library the programs and Qt's platforms need is installed"
missing=0
for binary in "${programs[@]/#//usr/bin/}" \
  /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so \
  /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so; do
  if in_root ldd "$binary" | grep 'not found'; then missing=1; fi
  echo "$binary: $(in_root ldd "$binary" | wc -l) libraries, none missing"
done
[ "$missing" -eq 0 ] || exit 1
for file in /usr/share/applications/io.github.sayac.Velborin.desktop \
  /usr/share/icons/hicolor/scalable/apps/io.github.sayac.svg \
  /usr/share/metainfo/io.github.sayac.metainfo.xml /usr/share/sounds/freedesktop/stereo/bell.oga; do
  in_root test -f "$file" && echo "$file installed"
done

say "starting each program on Xvfb (the X server and screenshot tools are added only now)"
apt_get install -y --no-install-recommends xvfb xauth x11-apps xdotool >/dev/null 2>&1
in_root mkdir -m 700 -p /run/user/0
display=
run() { in_root DISPLAY=":$display" HOME=/root XDG_RUNTIME_DIR=/run/user/0 "$@"; }
for program in "${programs[@]}"; do
  exec {fd}<> <(:)
  chroot "$root" env -i PATH=/usr/bin:/bin Xvfb -displayfd "$fd" -screen 0 1024x768x24 \
    -nolisten tcp >/dev/null 2>&1 &
  server_pid=$!
  read -r -t 10 -u "$fd" display
  exec {fd}<&-
  run "$program" >"$shots/$program.log" 2>&1 &
  program_pid=$!
  window=$(run timeout 20 xdotool search --sync --onlyvisible --class "$program" | head -1)
  if [ "$program" = velborin ]; then
    run xdotool mousemove --window "$window" 224 352 click 1 # "120 SN" shows its count
  fi
  sleep 1
  run xwd -silent -id "$window" >"$shots/$program.xwd"
  convert "xwd:$shots/$program.xwd" "$shots/$program.png" && rm "$shots/$program.xwd"
  echo "$program: window '$(run xdotool getwindowname "$window")', $(identify -format '%wx%h' \
    "$shots/$program.png"), screenshot $shots/$program.png"
  kill "$program_pid" "$server_pid"
  wait "$program_pid" "$server_pid" 2>/dev/null || true
  server_pid=
done
