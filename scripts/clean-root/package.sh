#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package of one release proven on clean systems of it, as root:
#
#   bash scripts/clean-root/package.sh bookworm|trixie [--once]
#
# Built from the release tarball twice, byte for byte the same (with --once a single build, which
# halves the building), checked, installed, upgraded, purged and its autopkgtests run; the logs
# and screenshots land in build/package-check/RELEASE/.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/clean-root.sh
usage() { echo "usage: bash scripts/clean-root/package.sh bookworm|trixie [--once]" >&2; exit 2; }
release=${1:-}
case $release in bookworm | trixie) ;; *) usage ;; esac
# The folders the package is built in: of other names and depths, so that a build path that found
# its way into the package shows as a difference between the two builds.
build_folders=(/first /second/build)
case ${2:-} in --once) build_folders=(/first) ;; '') ;; *) usage ;; esac

# The package check. Each step's output goes to a log in build/package-check/RELEASE/; a failing
# step shows its end.
logged() { # name command...
  local log=$logs/$1.log
  shift
  "$@" >>"$log" 2>&1 || { tail -30 "$log"; echo "FAIL: $* (log: $log)"; return 1; }
}

# In a checkout, the package is built from the release tarball of its last commit, as an upload
# would be: changes not yet committed are in debian/ alone. A tree without git is a release
# tarball's already.
build_root_ready() {
  logged build-root root_create "$release" "$build_root" build-essential devscripts lintian piuparts
  root_mount "$build_root"
  copy_source . "$build_root/src"
  mkdir -p "$build_root/release"
  if [ -e .git ]; then
    (cd "$build_root/release" && bash "$OLDPWD/scripts/release-tarball.sh") | tee "$logs/release-tarball"
  fi
  logged build-root apt_in "$build_root" update
  logged build-root apt_in "$build_root" build-dep -y --no-install-recommends /src
}

same_builds() {
  (cd "$build_root/packages/first" && sha256sum -- *.deb) | tee "$logs/sha256sums"
  (cd "$build_root/packages/second/build" && sha256sum --check --strict "$logs/sha256sums")
}

# The upgrade is tried from the package built with its version lowered: the same files under an
# older version, in an apt repository of its own. What an upgrade can break is in the package's
# maintainer scripts and in how its files replace the installed ones, which this tries without
# another build; a build of an older commit would add its sources' history as a requirement.
previous_package() {
  local tree=/previous/tree
  mkdir -p "$build_root/previous"
  in_root "$build_root" dpkg-deb --raw-extract "/$package" "$tree"
  sed -i "s/^Version: .*/Version: $previous_version/" "$build_root$tree/DEBIAN/control"
  in_root "$build_root" dpkg-deb --root-owner-group --build "$tree" /previous/sayac_previous.deb >/dev/null
  rm -rf "${build_root:?}$tree"
  in_root "$build_root" bash -c 'cd /previous && dpkg-scanpackages --multiversion . >Packages 2>/dev/null'
  echo "sayac $previous_version in /previous"
}

# piuparts, in the build root, on a copy of the fresh root the package is installed in next:
# installed and purged; installed as the previous version from its repository, upgraded to this
# one, and purged.
piuparts_test() {
  mkdir -p "$build_root/piuparts-base"
  mount --bind "$install_root" "$build_root/piuparts-base"
  local status=0
  logged piuparts in_root "$build_root" piuparts --existing-chroot=/piuparts-base --distribution="$release" \
    --mirror="$(debian_mirror) main" --bindmount=/previous \
    --extra-repo="deb [trusted=yes] file:///previous ./" "/$package" || status=$?
  umount "$build_root/piuparts-base"
  sed -n -E 's/^ *[0-9]+m[0-9.]+s ((INFO: (PASS|FAIL|apt-cache)|ERROR:).*)/\1/p' "$logs/piuparts.log"
  grep -q "Unpacking sayac ($previous_version)" "$logs/piuparts.log" &&
    grep -q 'PASS: Installation, upgrade and purging tests' "$logs/piuparts.log" ||
    { echo "FAIL: piuparts did not upgrade from $previous_version"; return 1; }
  return "$status"
}

install_package() {
  root_mount "$install_root"
  cp "$build_root/$package" "$install_root/root/"
  logged install-root apt_in "$install_root" update
  apt_in "$install_root" install -y "/root/$(basename "$package")" >"$logs/install.log" 2>&1 ||
    { tail -30 "$logs/install.log"; return 1; }
  grep -E '^[0-9]+ upgraded' "$logs/install.log"
  in_root "$install_root" dpkg-query --show --showformat='${Package} ${Version} ${Status}\nDepends: ${Depends}\nRecommends: ${Recommends}\n' sayac
}

libraries_found() {
  local libdir=/usr/lib/x86_64-linux-gnu missing=0 binary libraries
  for binary in "${programs[@]/#//usr/bin/}" \
    "$libdir/qt6/plugins/platforms/libqxcb.so" "$libdir/qt6/plugins/platforms/libqwayland-generic.so"; do
    libraries=$(in_root "$install_root" ldd "$binary") || { echo "$binary: not there"; missing=1; continue; }
    if grep 'not found' <<<"$libraries"; then missing=1; fi
    echo "$binary: $(wc -l <<<"$libraries") libraries, none missing"
  done
  [ "$missing" -eq 0 ]
}

manual_pages() {
  local program language page whatis
  logged man apt_in "$install_root" install -y --no-install-recommends man-db
  for program in "${programs[@]}"; do
    for language in en tr; do
      page=$(in_root "$install_root" man -L "$language" -w "$program")
      whatis=$(in_root "$install_root" env MANWIDTH=200 man -L "$language" -P cat "$program" 2>&1 |
        grep -m1 '^ ' | sed 's/^ *//')
      echo "man -L $language $program: $page: $whatis"
      [[ $whatis == "$program - "* ]] || { echo "FAIL: man -L $language $program"; return 1; }
    done
  done
}

# Each program on an X server of its own: its window must show its count and the count must change
# (velborin's after "120 SN"). The X server and screenshot tools are added only now.
windows_count() {
  logged xserver apt_in "$install_root" install -y --no-install-recommends xvfb xauth x11-apps xdotool
  in_root "$install_root" mkdir -m 700 -p /run/user/0
  local display= window program fd failures=0
  server_pid= program_pid= # not local: the trap reads them once the function is left
  trap 'kill $program_pid $server_pid 2>/dev/null || true' EXIT
  run() { in_root "$install_root" DISPLAY=":$display" XDG_RUNTIME_DIR=/run/user/0 "$@"; }
  screenshot() { run xwd -silent -id "$window" >"$1"; }
  for program in "${programs[@]}"; do
    exec {fd}<> <(:)
    chroot "$install_root" env -i PATH=/usr/bin:/bin Xvfb -displayfd "$fd" -screen 0 1024x768x24 \
      -nolisten tcp >/dev/null 2>&1 &
    server_pid=$!
    read -r -t 10 -u "$fd" display
    exec {fd}<&-
    run "$program" >"$logs/$program.log" 2>&1 &
    program_pid=$!
    window=$(run timeout 20 xdotool search --sync --onlyvisible --class "$program" | head -1)
    sleep 1
    screenshot "$work/before.xwd"
    if [ "$program" = velborin ]; then
      run xdotool mousemove --window "$window" 224 352 click 1 # "120 SN" shows its count
    fi
    sleep 1.2 # the fixed-duration timers tick meanwhile
    screenshot "$work/after.xwd"
    convert "xwd:$work/after.xwd" "$logs/$program.png"
    if cmp -s "$work/before.xwd" "$work/after.xwd"; then
      echo "FAIL: $program's window did not change"
      failures=$((failures + 1))
    fi
    echo "$program: window '$(run xdotool getwindowname "$window")', $(identify -format '%wx%h' \
      "$logs/$program.png"), the count changed; screenshot $logs/$program.png"
    kill "$program_pid" "$server_pid"
    wait "$program_pid" "$server_pid" 2>/dev/null || true
  done
  [ "$failures" -eq 0 ]
}

# The package's own tests (debian/tests/control) on its source package and the package built, by
# autopkgtest with its null backend inside the root it was installed in: that root is the test
# bed, and autopkgtest adds what the tests depend on.
autopkgtests() {
  logged autopkgtest apt_in "$install_root" install -y --no-install-recommends autopkgtest dpkg-dev
  mkdir -p "$install_root/root/packages"
  cp "$build_root"/packages/first/sayac_* "$install_root/root/packages/"
  local status=0
  in_root "$install_root" bash -c 'cd /root/packages && autopkgtest --output-dir=/root/autopkgtest \
    sayac_*.dsc sayac_*.deb -- null' >>"$logs/autopkgtest.log" 2>&1 || status=$?
  cp -r "$install_root/root/autopkgtest" "$logs/autopkgtest"
  sed -n '/@@@@@@@@@@@@@@@@@@@@ summary/,$p' "$logs/autopkgtest.log" | { grep -E '^[[:alnum:]-]+ +[A-Z]+' || true; }
  [ "$status" -eq 0 ] || { tail -30 "$logs/autopkgtest.log"; echo "FAIL: autopkgtest ended with $status"; return 1; }
}

# The package of one release proven on clean systems of it: built in a fresh root with its build
# dependencies, twice (once with --once), one build after the other, each checked by
# tests/desktop/package_test.sh (what it declares and holds, lintian, hardening-check); the two
# byte-identical; piuparts; installed with apt into another fresh root, where every library the
# programs and Qt's platforms load is found, each manual page shows in English and Turkish, and
# each window shows its count. Needs ImageMagick here for the screenshots.
package() {
  logs=$PWD/build/package-check/$release
  rm -rf "$logs" && mkdir -p "$logs"
  build_root=$work/build
  install_root=$work/install
  programs=(velborin peldoran ristemon orvandel joravent)
  stage "$release: a fresh root with the build dependencies" build_root_ready
  local folder
  for folder in "${build_folders[@]}"; do
    mkdir -p "$build_root$folder"
    stage "$release: package built and checked in $folder" \
      in_root "$build_root" TMPDIR="$folder" bash /src/tests/desktop/package_test.sh /src "/packages$folder" \
      $(cd "$build_root" && compgen -G 'release/sayac-*.tar.gz' || true)
  done
  if [ "${#build_folders[@]}" -eq 2 ]; then
    stage "$release: the two builds byte for byte" same_builds
  fi
  package=$(cd "$build_root" && echo packages/first/sayac_*.deb)
  previous_version=$(dpkg-deb --field "$build_root/$package" Version)~previous
  stage "$release: a fresh root to install it in" logged install-root root_create "$release" "$install_root"
  stage "$release: the previous version, to upgrade from" previous_package
  stage "$release: piuparts (install and purge; upgrade from the previous version)" piuparts_test
  stage "$release: installed with apt" install_package
  stage "$release: every library the programs and Qt's platforms need is there" libraries_found
  stage "$release: each program's manual page, in English and in Turkish" manual_pages
  stage "$release: each window shows its count" windows_count
  stage "$release: autopkgtest (debian/tests/control) on the installed package" autopkgtests
  echo "== $release: the package is proven"
}

clean_root_work "$release"
package
