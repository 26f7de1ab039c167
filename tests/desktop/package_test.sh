#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from the build folder and checks what it declares and holds: the five
# programs, their launchers, icon and AppStream file, the libraries they link, and what the
# libraries cannot show they need.
# Usage: package_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
packages=("$out"/*.deb)
[ ${#packages[@]} -eq 1 ] || { echo "FAIL ${#packages[@]} packages made"; exit 1; }
package=${packages[0]}
echo "$(basename "$package"):"
dpkg-deb --field "$package" Depends Recommends

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
depends=$(dpkg-deb --field "$package" Depends)
for needed in libqt6widgets6 libcanberra0 qt6-wayland sound-theme-freedesktop fonts-dejavu-core; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "does not depend on $needed"
done
[[ $(dpkg-deb --field "$package" Recommends) == *libcanberra-pulse* ]] ||
  fail "does not recommend libcanberra-pulse"

contents=$(dpkg-deb --contents "$package" | awk '{ print $6 }')
for file in usr/bin/{velborin,peldoran,ristemon,orvandel,joravent} \
  usr/share/applications/io.github.sayac.{Velborin,Peldoran,Ristemon,Orvandel,Joravent}.desktop \
  usr/share/icons/hicolor/scalable/apps/io.github.sayac.svg \
  usr/share/metainfo/io.github.sayac.metainfo.xml; do
  grep -qx "\./$file" <<<"$contents" || fail "does not hold /$file"
done
# Nothing of the tests' own programs goes into it.
[ "$(grep -c '^\./usr/bin/.' <<<"$contents")" -eq 5 ] || fail "holds other programs"
exit $((failures > 0))
