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
#                                                        and the sound server stays the one there;
#                                                        with --setup-only the test command's
#                                                        set-up is checked without running the suite
#   bash scripts/clean-root.sh package RELEASE           the Debian package built twice from the
#                                                        release tarball, byte for byte the same,
#                                                        checked, installed, upgraded, purged and
#                                                        its autopkgtests run; with --once built once
#
# Each is a command of its own in scripts/clean-root/; their functions are in scripts/lib/.
set -euo pipefail
usage() {
  echo "usage: bash scripts/clean-root.sh suite [bookworm|trixie]" >&2
  echo "       bash scripts/clean-root.sh setup-check bookworm|trixie [--setup-only]" >&2
  echo "       bash scripts/clean-root.sh package bookworm|trixie [--once]" >&2
  exit 2
}
case ${1:-} in
  suite | package) exec bash "$(dirname "$0")/clean-root/$1.sh" "${@:2}" ;;
  setup-check)
    # The option reaches run_suite (scripts/lib/clean-root.sh) as CLEAN_ROOT_SUITE.
    arguments=()
    for argument in "${@:2}"; do
      if [ "$argument" = --setup-only ]; then export CLEAN_ROOT_SUITE=setup; else arguments+=("$argument"); fi
    done
    exec bash "$(dirname "$0")/clean-root/setup-check.sh" "${arguments[@]}"
    ;;
  *) usage ;;
esac
