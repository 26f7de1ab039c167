# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Clean roots of a Debian release, made with mmdebstrap from the mirror apt uses; sourced by the
# commands in scripts/clean-root/ and by the tests that build or test in a root
# (tests/desktop/desktop_table.sh). It only defines functions:
#   root_create RELEASE DIR [PACKAGE...]   a fresh root from the mirror apt uses
#   root_mount DIR / root_unmount DIR      what programs and tests in it need; unmounting is safe
#                                          to call twice
#   in_root DIR COMMAND...                 runs as root in it, with a clean environment
#   apt_in DIR APT-GET-ARGUMENT...         apt-get in it, without questions
#   clean_root_work RELEASE                for a command run as root: the package cache of
#                                          RELEASE and a work folder ($work) removed, with every
#                                          mount below it, on every way out
#   run_suite RELEASE ROOT [USER]          the README's test command on the checkout copied into
#                                          ROOT, as root or USER, its evidence kept in $results;
#                                          with CLEAN_ROOT_SUITE=setup only what it installs
# and, from scripts/lib/copy-source.sh and scripts/lib/stage.sh, copy_source and stage.

source "$(dirname "${BASH_SOURCE[0]}")/copy-source.sh"
source "$(dirname "${BASH_SOURCE[0]}")/stage.sh"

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

# The packages downloaded are kept in /var/cache/sayac-package-check/RELEASE (APT_CACHE_DIR
# overrides the folder above RELEASE), so that each is downloaded once.
clean_root_work() { # release
  if [ "$(id -u)" -ne 0 ]; then
    echo "$(basename "$0") makes roots with mmdebstrap and mounts in them: run it as root" >&2
    exit 2
  fi
  export ROOT_APT_CACHE=${APT_CACHE_DIR:-/var/cache/sayac-package-check}/$1
  work=$(mktemp -d "${TMPDIR:-/var/tmp}/sayac-$1.XXXXXX")
  trap 'root_unmount "$work"; rm -rf --one-file-system "$work"' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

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

# CLEAN_ROOT_SUITE=setup leaves the tests out and keeps the set-up: what the suite installs is
# still installed and can still be checked, in a fraction of the suite's time.
run_suite() { # release root [user]
  local as_user=()
  if [ -n "${3:-}" ]; then as_user=(runuser -u "$3" --); fi
  if [ "${CLEAN_ROOT_SUITE:-whole}" = setup ]; then
    stage "$1: the suite's set-up alone (scripts/setup.sh test)" \
      in_root "$2" "${as_user[@]}" env CI=1 bash -c "cd $checkout && bash scripts/setup.sh test"
    return
  fi
  local status=0
  stage "$1: whole suite (scripts/test.sh)" \
    in_root "$2" "${as_user[@]}" env CI=1 bash -c "cd $checkout && bash scripts/test.sh" || status=$?
  keep_results "$2"
  return "$status"
}
