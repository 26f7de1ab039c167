#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Everything done on a fresh system of a Debian release, in a clean root made for it with
# mmdebstrap from the mirror apt uses. As root:
#
#   bash scripts/clean-root.sh suite [bookworm|trixie]   the README's test command in a clean root
#                                                        (by default of the other release)
#   bash scripts/clean-root.sh setup-check RELEASE       on a GNOME desktop's packages, the README's
#                                                        two commands add packages and remove none,
#                                                        and the sound server stays the one there
#   bash scripts/clean-root.sh package RELEASE           the Debian package built from the
#                                                        release tarball, checked, installed,
#                                                        upgraded, purged and its autopkgtests run
#
# The suite's test log, screenshots and the evidence of failed tests land in build-RELEASE/, the
# package's logs and screenshots in build/package-check/RELEASE/. Every stage prints its time. The
# packages downloaded are kept in /var/cache/sayac-package-check/RELEASE (APT_CACHE_DIR overrides
# the folder above RELEASE), so that each is downloaded once; the mounts and the roots are removed
# on every way out.
#
# Sourced, it only defines its functions, for other scripts that build or test apart from the
# checkout (tests/desktop/desktop_table.sh, tests/desktop/package_test.sh, tests/e2e/mutants.sh):
#   root_create RELEASE DIR [PACKAGE...]   a fresh root from the mirror apt uses
#   root_mount DIR / root_unmount DIR      what programs and tests in it need; unmounting is safe
#                                          to call twice
#   in_root DIR COMMAND...                 runs as root in it, with a clean environment
#   copy_source SOURCE DEST                the project's files, as the working tree holds them
#   stage NAME COMMAND...                  runs a stage and prints its name and time

# A stage of a longer run, named, with the time it took (and its status when it failed), so that a
# slow or failing stage stands out in the log. It runs in a subshell that stops at its first
# failing command: a function called as the left side of || would go on past its failures.
stage() { # name command...
  local name=$1 start=$SECONDS status=0 errexit=
  shift
  echo "== $name"
  if [[ $- == *e* ]]; then errexit=1 && set +e; fi
  (set -e && "$@")
  status=$?
  if [ -n "$errexit" ]; then set -e; fi
  echo "== $name: $((SECONDS - start)) s$([ "$status" -eq 0 ] || echo ", FAILED (status $status)")"
  return "$status"
}

# From a checkout, the files as its working tree holds them, changes not yet committed included:
# those git tracks, less the ones deleted, and the new ones it does not ignore, so that build
# folders stay behind. A copy without git is taken whole.
copy_source() { # source dest
  local source=$1 dest=$2
  mkdir -p "$dest"
  if [ ! -e "$source/.git" ]; then
    cp -a "$source/." "$dest"
    return
  fi
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
      if [ -e "$file" ]; then printf '%s\0' "$file"; fi
    done | tar --null --files-from=- -cf -) | tar -xf - -C "$dest"
}

# The first Debian mirror in apt's sources (either format), security updates aside; the other
# suites are served from the same place.
debian_mirror() {
  local mirror
  mirror=$({
    awk '$1 == "deb" && $2 !~ /security/ { print $2 }' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] || continue
      awk 'BEGIN { RS = ""; FS = "\n" }
           /(^|\n)Suites:[^\n]*(bookworm|trixie|sid|stable)/ && !/security/ {
             for (i = 1; i <= NF; i++) if ($i ~ /^URIs:/) { sub(/^URIs:[ \t]*/, "", $i); split($i, u, " "); print u[1] }
           }' "$file"
    done
  } | grep -m1 -i debian) || true
  echo "${mirror:-http://deb.debian.org/debian}"
}

# With ROOT_APT_CACHE naming a folder (one for each release), a root takes the packages kept there
# and gives back the ones it downloaded, when it is made and when it is unmounted, so that roots made
# one after another download each package once. Each root has its own links to the files rather
# than the folder itself, so that roots of one release can also be used at the same time: apt locks
# the folder its packages are in.
lend_cache() { # from to
  mkdir -p "$2"
  find "$1" -maxdepth 1 -name '*.deb' -exec cp --no-clobber --link --target-directory="$2" {} + 2>/dev/null ||
    find "$1" -maxdepth 1 -name '*.deb' -exec cp --no-clobber --target-directory="$2" {} +
}

# The release's own updates come with it, so that a root is what a fresh install of it would be.
root_create() { # release dir [package...]
  local release=$1 dir=$2
  shift 2
  local mirror includes
  mirror=$(debian_mirror)
  includes=$(IFS=,; echo "$*")
  mkdir -p "$dir"
  local cache_hooks=()
  if [ -n "${ROOT_APT_CACHE:-}" ]; then
    mkdir -p "$ROOT_APT_CACHE"
    local lend
    lend=$(declare -f lend_cache)
    cache_hooks=(--skip=essential/unlink
      --setup-hook="$lend; lend_cache '$ROOT_APT_CACHE' \"\$1/var/cache/apt/archives\""
      --customize-hook="$lend; lend_cache \"\$1/var/cache/apt/archives\" '$ROOT_APT_CACHE'")
  fi
  mmdebstrap --quiet --variant=apt --mode=root --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
    ${includes:+--include="$includes"} "${cache_hooks[@]}" \
    --aptopt='Acquire::Retries "3"' \
    --customize-hook='cp /etc/resolv.conf "$1/etc/resolv.conf"' \
    "$release" "$dir" "deb $mirror $release main" "deb $mirror $release-updates main"
}

root_mount() { # dir
  local dir=$1
  mountpoint -q "$dir/proc" || mount -t proc proc "$dir/proc"
  mountpoint -q "$dir/sys" || mount -t sysfs sys "$dir/sys"
  mountpoint -q "$dir/dev" || mount --bind /dev "$dir/dev"
  mountpoint -q "$dir/dev/pts" || mount --bind /dev/pts "$dir/dev/pts"
  mountpoint -q "$dir/dev/shm" || mount -t tmpfs -o mode=1777 shm "$dir/dev/shm"
  mountpoint -q "$dir/run" || mount -t tmpfs -o mode=755 run "$dir/run"
  mountpoint -q "$dir/tmp" || mount -t tmpfs -o mode=1777 tmp "$dir/tmp"
  if [ -n "${ROOT_APT_CACHE:-}" ]; then lend_cache "$ROOT_APT_CACHE" "$dir/var/cache/apt/archives"; fi
}

# Every mount below the root, innermost first; lazily, so that a process still ending does not keep
# a mount behind.
root_unmount() { # dir
  local dir
  dir=$(realpath -m "$1")
  findmnt --list --noheadings --output TARGET | { grep -E "^$dir/" || true; } | sort -r |
    while read -r mount; do umount -l "$mount"; done
  if [ -n "${ROOT_APT_CACHE:-}" ] && [ -d "$dir/var/cache/apt/archives" ]; then
    lend_cache "$dir/var/cache/apt/archives" "$ROOT_APT_CACHE"
  fi
}

# The root's packages are installed by root alone, with no unprivileged user for apt's downloads.
in_root() { # dir command...
  local dir=$1
  shift
  chroot "$dir" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" "$@"
}

apt_in() { # dir apt-get-argument...
  in_root "$1" DEBIAN_FRONTEND=noninteractive apt-get -q -o APT::Sandbox::User=root "${@:2}"
}

if [ "${BASH_SOURCE[0]}" != "$0" ]; then return 0; fi

# The suite and the set-up check run on the checkout's files copied into the root as its working
# tree holds them, without git, as a release tarball gives them. Their evidence goes to
# build-RELEASE/.
checkout=/root/sayac

copy_checkout() { # root
  copy_source . "$1$checkout"
}

keep_results() { # root
  local build=$1$checkout/build folder kept
  for folder in Testing/Temporary:ctest tests/e2e/screenshots:screenshots tests/e2e/failures:failures \
    tests/desktop/failures:desktop-failures; do
    kept=$results/${folder#*:}
    folder=$build/${folder%:*}
    if [ -d "$folder" ]; then cp -r "$folder" "$kept"; fi
  done
}

run_suite() { # release root
  local status=0
  stage "$1: whole suite (scripts/test.sh)" in_root "$2" CI=1 bash -c "cd $checkout && bash scripts/test.sh" ||
    status=$?
  keep_results "$2"
  return "$status"
}

suite() { # release
  local release=$1 root=$work/root
  results=build-$release
  rm -rf "$results" && mkdir -p "$results"
  stage "$release: clean root" root_create "$release" "$root"
  root_mount "$root"
  stage "$release: copy of the checkout" copy_checkout "$root"
  run_suite "$release" "$root"
}

# The packages installed, one name a line, and of them the sound servers that speak PulseAudio's
# protocol (PulseAudio's own, PipeWire's), the one a desktop plays its sounds through.
installed() { # root
  in_root "$1" dpkg-query --show --showformat='${db:Status-Abbrev} ${binary:Package}\n' |
    awk '$1 == "ii" { print $2 }' | sort
}
sound_servers() { # root
  installed "$1" | { grep -E '^(pulseaudio|pipewire-pulse)(:|$)' || true; } | tr '\n' ' '
}

nothing_removed() { # root after
  local root=$1 after=$results/packages-after-$2.txt removed
  installed "$root" >"$after"
  echo "$(comm -13 "$results/packages-before.txt" "$after" | wc -l) packages added"
  removed=$(comm -23 "$results/packages-before.txt" "$after")
  [ -z "$removed" ] || { echo "FAIL: removed: $(echo $removed)"; return 1; }
  local now
  now=$(sound_servers "$root")
  [ "$now" = "$(cat "$results/sound-server.txt")" ] ||
    { echo "FAIL: the sound server was '$(cat "$results/sound-server.txt")', now '$now'"; return 1; }
  echo "nothing removed; the sound server is still ${now:-none}"
}

# run.sh sets up, builds, installs and starts a timer, which, with no display in the root, says so
# in its one line and ends with 1: then everything before it went through.
run_command() { # root
  local status=0
  in_root "$1" CI=1 bash -c "cd $checkout && bash scripts/run.sh" >"$results/run.log" 2>&1 || status=$?
  tail -3 "$results/run.log"
  [ "$status" -eq 1 ] && grep -q 'ekran açılamadı' "$results/run.log" ||
    { tail -30 "$results/run.log"; echo "FAIL: run.sh ended with $status (log: $results/run.log)"; return 1; }
}

setup_check() { # release
  local release=$1 root=$work/root
  results=build-$release
  rm -rf "$results" && mkdir -p "$results"
  stage "$release: clean root with GNOME's packages (gnome-core)" root_create "$release" "$root" gnome-core
  root_mount "$root"
  installed "$root" >"$results/packages-before.txt"
  sound_servers "$root" >"$results/sound-server.txt"
  echo "$(wc -l <"$results/packages-before.txt") packages, sound server: $(cat "$results/sound-server.txt")"
  stage "$release: copy of the checkout" copy_checkout "$root"
  stage "$release: bash scripts/run.sh" run_command "$root"
  stage "$release: nothing removed by run.sh" nothing_removed "$root" run
  local status=0
  run_suite "$release" "$root" || status=$?
  stage "$release: nothing removed by test.sh" nothing_removed "$root" test
  return "$status"
}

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

# The upgrade is tried from the pair's second build with its version lowered: the same files under
# an older version, in an apt repository of its own. What an upgrade can break is in the package's
# maintainer scripts and in how its files replace the installed ones, which this tries without a
# third build; a build of an older commit would add its sources' history as a requirement.
previous_package() {
  local deb tree=/previous/tree
  deb=$(cd "$build_root" && echo packages/second/build/sayac_*.deb)
  mkdir -p "$build_root/previous"
  in_root "$build_root" dpkg-deb --raw-extract "/$deb" "$tree"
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

# The package of one release proven on clean systems of it: built twice in a fresh root with its
# build dependencies, one build after the other in folders of other names and depths, each checked
# by tests/desktop/package_test.sh (what it declares and holds, lintian, hardening-check); the two
# byte-identical; piuparts; installed with apt into another fresh root, where every library the
# programs and Qt's platforms load is found, each manual page shows in English and Turkish, and
# each window shows its count. Needs ImageMagick here for the screenshots.
package() { # release
  logs=$PWD/build/package-check/$release
  rm -rf "$logs" && mkdir -p "$logs"
  build_root=$work/build
  install_root=$work/install
  programs=(velborin peldoran ristemon orvandel joravent)
  stage "$release: a fresh root with the build dependencies" build_root_ready
  local folder
  for folder in /first /second/build; do
    mkdir -p "$build_root$folder"
    stage "$release: package built and checked in $folder" \
      in_root "$build_root" TMPDIR="$folder" bash /src/tests/desktop/package_test.sh /src "/packages$folder" \
      $(cd "$build_root" && compgen -G 'release/sayac-*.tar.gz' || true)
  done
  stage "$release: the two builds byte for byte" same_builds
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

set -euo pipefail
cd "$(dirname "$0")/.."
usage() {
  echo "usage: bash scripts/clean-root.sh suite [bookworm|trixie]" >&2
  echo "       bash scripts/clean-root.sh setup-check|package bookworm|trixie" >&2
  exit 2
}
command=${1:-}
release=${2:-}
if [ "$command" = suite ] && [ -z "$release" ]; then
  if [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = trixie ]; then
    release=bookworm
  else
    release=trixie
  fi
fi
case $command in suite | setup-check | package) ;; *) usage ;; esac
case $release in bookworm | trixie) ;; *) usage ;; esac
if [ "$(id -u)" -ne 0 ]; then
  echo "clean-root.sh makes roots with mmdebstrap and mounts in them: run it as root" >&2
  exit 2
fi
export ROOT_APT_CACHE=${APT_CACHE_DIR:-/var/cache/sayac-package-check}/$release
work=$(mktemp -d "${TMPDIR:-/var/tmp}/sayac-$release.XXXXXX")
cleanup() {
  root_unmount "$work"
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
"${command//-/_}" "$release"; exit
