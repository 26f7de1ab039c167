#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The version is written once, in CMakeLists.txt; everything else that names it must agree: the
# newest Debian changelog entry (its upstream part; a release tarball has no debian/), the newest
# AppStream release, and every manual page the build made, whose date is the release's too.
# Usage: versions_test.sh VERSION SOURCE_FOLDER MANUAL_PAGES_FOLDER
set -uo pipefail
version=$1 source_dir=$2 man_dir=$3
failures=0
check() { # what found
  if [ "$2" = "$version" ]; then echo "ok   $1: $2"; else echo "FAIL $1 says '$2', not $version"; failures=$((failures + 1)); fi
}

changelog=$source_dir/debian/changelog
if [ -f "$changelog" ]; then
  # sayac (EPOCH:UPSTREAM-REVISION) ...: the upstream version is what the epoch and the Debian
  # revision leave.
  debian_version=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$changelog")
  upstream=${debian_version#*:}
  check "debian/changelog" "${upstream%-*}"
fi

metainfo=$source_dir/launchers/io.github.sayac.metainfo.xml
release=$(grep -m1 '<release ' "$metainfo")
check "AppStream release" "$(sed -n 's/.* version="\([^"]*\)".*/\1/p' <<<"$release")"
release_date=$(sed -n 's/.* date="\([^"]*\)".*/\1/p' <<<"$release")

pages=("$man_dir"/*.1 "$man_dir"/tr/*.1)
[ -f "${pages[0]}" ] || { echo "FAIL no manual pages in $man_dir"; exit 1; }
for page in "${pages[@]}"; do
  # .TH NAME SECTION DATE "Sayaç VERSION" ...
  heading=$(grep -m1 '^\.TH ' "$page")
  name=${page#"$man_dir"/}
  check "$name" "$(sed -n 's/.*"Sayaç \([^"]*\)".*/\1/p' <<<"$heading")"
  date=$(cut -d' ' -f4 <<<"$heading")
  [ "$date" = "$release_date" ] ||
    { echo "FAIL $name is dated $date, the release $release_date"; failures=$((failures + 1)); }
done
exit $((failures > 0))
