#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the whole test suite, as the README's test command runs it, on a clean root of the other
# Debian release than this machine's (Debian 13 from Debian 12 and the other way round), or of the
# release named: makes the root from the mirror apt uses, copies this checkout's files into it as
# its working tree holds them (copy-source.sh), and runs scripts/test.sh there, which installs what
# it needs.
# The root's screenshots, test log and the evidence of failed tests are copied back to
# build-RELEASE/. Needs root; the mounts and the root are removed on every way out.
#   bash scripts/test-other-release.sh [bookworm|trixie]
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -gt 0 ]; then
  release=$1
elif [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = trixie ]; then
  release=bookworm
else
  release=trixie
fi
case "$release" in
  bookworm | trixie) ;;
  *) echo "usage: bash scripts/test-other-release.sh [bookworm|trixie]" >&2; exit 2 ;;
esac
if [ "$(id -u)" -ne 0 ]; then
  echo "test-other-release.sh makes a root with mmdebstrap and mounts in it: run it as root" >&2
  exit 2
fi

source scripts/copy-source.sh
source scripts/debian-root.sh
source scripts/stage.sh
root=$(mktemp -d "/var/tmp/sayac-$release.XXXXXX")
checkout=/root/sayac
results=build-$release
cleanup() {
  root_unmount "$root"
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

copy_checkout() {
  copy_source . "$root$checkout"
  # An empty repository, so that the licence check (reuse) leaves out what git ignores, the build
  # folders, as it does in a clone.
  git -C "$root$checkout" init -q
}

keep_results() {
  local build=$root$checkout/build
  rm -rf "$results"
  mkdir -p "$results"
  if [ -d "$build/Testing/Temporary" ]; then cp -r "$build/Testing/Temporary" "$results/ctest"; fi
  for folder in screenshots failures; do
    if [ -d "$build/tests/e2e/$folder" ]; then cp -r "$build/tests/e2e/$folder" "$results/"; fi
  done
}

stage "$release: clean root" root_create "$release" "$root"
root_mount "$root"
stage "$release: copy of the checkout" copy_checkout
status=0
stage "$release: whole suite (scripts/test.sh)" in_root "$root" bash -c "cd $checkout && bash scripts/test.sh" ||
  status=$?
keep_results
exit "$status"
