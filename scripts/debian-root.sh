#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Clean Debian roots for the work that must happen on a fresh system of a given release: the test
# suite on the other release, building the package, trying the package. Sourced, not run:
#
#   source scripts/debian-root.sh
#   root_create bookworm|trixie DIR [PACKAGE...]   # a fresh root from the mirror apt uses
#   root_mount DIR                                # what programs and tests in it need
#   in_root DIR COMMAND...                        # runs as root in it, with a clean environment
#   root_unmount DIR                              # undoes root_mount; safe to call twice
#
# Needs root, mmdebstrap and Debian's archive keyring. A caller that mounts unmounts on every way
# out, e.g. with `trap 'root_unmount "$dir"' EXIT`.
#
# With ROOT_APT_CACHE naming a folder (one for each release), root_create keeps the packages it
# downloads there and takes them from there the next time, and root_mount lends the folder to the
# root's own apt, so that roots made one after another download each package once.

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
    cache_hooks=(--skip=essential/unlink
      --setup-hook="mkdir -p \"\$1/var/cache/apt/archives\" && mount --bind '$ROOT_APT_CACHE' \"\$1/var/cache/apt/archives\""
      --customize-hook='umount "$1/var/cache/apt/archives"')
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
  if [ -n "${ROOT_APT_CACHE:-}" ] && ! mountpoint -q "$dir/var/cache/apt/archives"; then
    mount --bind "$ROOT_APT_CACHE" "$dir/var/cache/apt/archives"
  fi
}

# Innermost first; lazily, so that a process still ending does not keep a mount behind.
root_unmount() { # dir
  local dir=$1 mount
  for mount in var/cache/apt/archives tmp run dev/shm dev/pts dev sys proc; do
    if mountpoint -q "$dir/$mount"; then umount -l "$dir/$mount"; fi
  done
}

# The root's packages are installed by root alone, with no unprivileged user for apt's downloads.
in_root() { # dir command...
  local dir=$1
  shift
  chroot "$dir" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" "$@"
}
