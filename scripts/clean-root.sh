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
# Each is a command of its own in scripts/clean-root/; their functions are in scripts/lib/.
set -euo pipefail
case ${1:-} in
  suite | setup-check | package) exec bash "$(dirname "$0")/clean-root/$1.sh" "${@:2}" ;;
  *)
    echo "usage: bash scripts/clean-root.sh suite [bookworm|trixie]" >&2
    echo "       bash scripts/clean-root.sh setup-check|package bookworm|trixie" >&2
    exit 2
    ;;
esac
