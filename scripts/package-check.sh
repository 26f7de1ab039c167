#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Proves the Debian package of one release on clean systems of that release:
#  1. in a fresh root with the build dependencies of debian/control, builds it twice with
#     dpkg-buildpackage, in two folders one after the other, and checks each build with
#     tests/desktop/package_test.sh (what it holds and declares, lintian, hardening-check);
#  2. the two builds must give byte-identical packages;
#  3. installs it with apt into another fresh root, checks that every library the programs and
#     Qt's platforms load is found and that `man` shows each program's page in English and in
#     Turkish, and starts each program on an X server of its own: its window must show its count
#     and the count must change (velborin's after "120 SN"). Screenshots of the windows land in
#     build/package-check/RELEASE/.
# Needs root, mmdebstrap, Debian's archive keyring and ImageMagick. The packages downloaded are
# kept in /var/cache/sayac-package-check/RELEASE (APT_CACHE_DIR overrides the folder) for the
# next root and the next run.
# Usage: scripts/package-check.sh bookworm|trixie
set -euo pipefail
cd "$(dirname "$0")/.."
release=${1:-}
case $release in
bookworm | trixie) ;;
*) echo "usage: $0 bookworm|trixie" >&2; exit 2 ;;
esac
source scripts/debian-root.sh
source scripts/copy-source.sh
export ROOT_APT_CACHE=${APT_CACHE_DIR:-/var/cache/sayac-package-check}/$release
shots=$PWD/build/package-check/$release
mkdir -p "$shots"
programs=(velborin peldoran ristemon orvandel joravent)

work=$(mktemp -d "${TMPDIR:-/var/tmp}/sayac-package-check.XXXXXX")
build_root=$work/build
install_root=$work/install
server_pid=
cleanup() {
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  root_unmount "$build_root"
  root_unmount "$install_root"
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

say() { printf '\n== %s, at %d s: %s\n' "$release" "$SECONDS" "$*"; }
apt_in() { in_root "$1" DEBIAN_FRONTEND=noninteractive apt-get -q -o APT::Sandbox::User=root "${@:2}"; }
# Each stage's output goes to a log beside the screenshots; a failing stage shows its end.
rm -f "$shots"/*.log
logged() {
  local log=$shots/$1.log
  shift
  "$@" >>"$log" 2>&1 || { tail -30 "$log"; echo "FAIL: $* (log: $log)"; return 1; }
}

say "a fresh root with the build dependencies"
logged build-root root_create "$release" "$build_root" build-essential devscripts lintian
root_mount "$build_root"
copy_source . "$build_root/src"
logged build-root apt_in "$build_root" update
logged build-root apt_in "$build_root" build-dep -y --no-install-recommends /src

# The second build starts after the first has ended, in a folder of another name and depth.
for folder in /first /second/build; do
  say "dpkg-buildpackage -us -uc -b in $folder"
  mkdir -p "$build_root$folder"
  in_root "$build_root" TMPDIR="$folder" bash /src/tests/desktop/package_test.sh /src "/packages$folder"
done

say "two builds, byte for byte"
(cd "$build_root/packages/first" && sha256sum -- *.deb) | tee "$shots/sha256sums"
(cd "$build_root/packages/second/build" && sha256sum --check --strict "$shots/sha256sums")
package=$(echo "$build_root"/packages/first/sayac_*_*.deb)

say "installing $(basename "$package") with apt into a fresh root"
logged install-root root_create "$release" "$install_root"
root_mount "$install_root"
cp "$package" "$install_root/root/"
logged install-root apt_in "$install_root" update
apt_in "$install_root" install -y "/root/$(basename "$package")" >"$shots/install.log" 2>&1 ||
  { tail -30 "$shots/install.log"; exit 1; }
grep -E '^[0-9]+ upgraded' "$shots/install.log"
in_root "$install_root" dpkg-query --show --showformat='${Package} ${Version} ${Status}\nDepends: ${Depends}\nRecommends: ${Recommends}\n' sayac

say "every library the programs and Qt's platforms need is installed"
libdir=/usr/lib/x86_64-linux-gnu
missing=0
for binary in "${programs[@]/#//usr/bin/}" \
  "$libdir/qt6/plugins/platforms/libqxcb.so" "$libdir/qt6/plugins/platforms/libqwayland-generic.so"; do
  libraries=$(in_root "$install_root" ldd "$binary") || { echo "$binary: not there"; missing=1; continue; }
  if grep 'not found' <<<"$libraries"; then missing=1; fi
  echo "$binary: $(wc -l <<<"$libraries") libraries, none missing"
done
[ "$missing" -eq 0 ] || exit 1

say "each program's manual page, in English and in Turkish"
logged man apt_in "$install_root" install -y --no-install-recommends man-db
for program in "${programs[@]}"; do
  for language in en tr; do
    page=$(in_root "$install_root" man -L "$language" -w "$program")
    whatis=$(in_root "$install_root" env MANWIDTH=200 man -L "$language" -P cat "$program" 2>&1 |
      grep -m1 '^ ' | sed 's/^ *//')
    echo "man -L $language $program: $page: $whatis"
    [[ $whatis == "$program - "* ]] || { echo "FAIL: man -L $language $program"; exit 1; }
  done
done

say "each window shows its count (the X server and screenshot tools are added only now)"
logged xserver apt_in "$install_root" install -y --no-install-recommends xvfb xauth x11-apps xdotool
in_root "$install_root" mkdir -m 700 -p /run/user/0
display=
run() { in_root "$install_root" DISPLAY=":$display" XDG_RUNTIME_DIR=/run/user/0 "$@"; }
screenshot() { run xwd -silent -id "$window" >"$1"; }
failures=0
for program in "${programs[@]}"; do
  exec {fd}<> <(:)
  chroot "$install_root" env -i PATH=/usr/bin:/bin Xvfb -displayfd "$fd" -screen 0 1024x768x24 \
    -nolisten tcp >/dev/null 2>&1 &
  server_pid=$!
  read -r -t 10 -u "$fd" display
  exec {fd}<&-
  run "$program" >"$shots/$program.log" 2>&1 &
  program_pid=$!
  window=$(run timeout 20 xdotool search --sync --onlyvisible --class "$program" | head -1)
  sleep 1
  screenshot "$work/before.xwd"
  if [ "$program" = velborin ]; then
    run xdotool mousemove --window "$window" 224 352 click 1 # "120 SN" shows its count
  fi
  sleep 1.2 # the fixed-duration timers tick meanwhile
  screenshot "$work/after.xwd"
  convert "xwd:$work/after.xwd" "$shots/$program.png"
  if cmp -s "$work/before.xwd" "$work/after.xwd"; then
    echo "FAIL: $program's window did not change"
    failures=$((failures + 1))
  fi
  echo "$program: window '$(run xdotool getwindowname "$window")', $(identify -format '%wx%h' \
    "$shots/$program.png"), the count changed; screenshot $shots/$program.png"
  kill "$program_pid" "$server_pid"
  wait "$program_pid" "$server_pid" 2>/dev/null || true
  server_pid=
done
[ "$failures" -eq 0 ]
say "the package is proven"
