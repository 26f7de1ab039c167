#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the release tarball sayac-VERSION.tar.gz in the current folder from a tag (or HEAD), with
# the version that commit's CMakeLists.txt gives. The same commit always gives the same bytes: git
# archive stamps every file with the commit's time, and gzip leaves out the name and time.
# Uncommitted changes are not in it. What .gitattributes marks export-ignore stays out.
# Usage: scripts/release-tarball.sh [TAG]
set -euo pipefail
ref=${1:-HEAD}
repo=$(dirname "$0")/..
version=$(git -C "$repo" show "$ref:CMakeLists.txt" |
  sed -n 's/^project(sayac VERSION \([^ )]*\).*/\1/p')
[ -n "$version" ] || { echo "no project(sayac VERSION ...) in $ref's CMakeLists.txt" >&2; exit 1; }
tarball=sayac-$version.tar.gz
git -C "$repo" archive --format=tar --prefix="sayac-$version/" "$ref" | gzip -n -9 >"$tarball"
echo "$tarball"
