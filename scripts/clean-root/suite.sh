#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The README's test command in a clean root of a release, by default the one this machine is not.
# As root:
#
#   bash scripts/clean-root/suite.sh [bookworm|trixie]
#
# The checkout's files are copied into the root as its working tree holds them, without git, as a
# release tarball gives them; the root's test log, screenshots and the evidence of failed tests
# land in build-RELEASE/.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/clean-root.sh
release=${1:-}
if [ -z "$release" ]; then
  if [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = trixie ]; then
    release=bookworm
  else
    release=trixie
  fi
fi
case $release in bookworm | trixie) ;; *) echo "usage: bash scripts/clean-root/suite.sh [bookworm|trixie]" >&2; exit 2 ;; esac
clean_root_work "$release"
root=$work/root
results=build-$release
rm -rf "$results" && mkdir -p "$results"
stage "$release: clean root" root_create "$release" "$root"
root_mount "$root"
stage "$release: copy of the checkout" copy_checkout "$root"
run_suite "$release" "$root"
