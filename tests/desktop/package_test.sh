#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from a copy of the sources the Debian way (dpkg-buildpackage, which
# needs the build dependencies of debian/control installed) and checks it: what it declares and
# holds, lintian's verdict, and the hardening of every program. With OUT_FOLDER the packages made
# are left there, for comparing builds.
# Usage: package_test.sh SOURCE_FOLDER [OUT_FOLDER]
set -euo pipefail
source_dir=$(realpath "$1")
out=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/../../scripts/copy-source.sh"
copy_source "$source_dir" "$work/sayac"
(cd "$work/sayac" && dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) ||
  { tail -40 "$work/build.log"; echo "FAIL dpkg-buildpackage"; exit 1; }
package=$(echo "$work"/sayac_*_*.deb)
[ -f "$package" ] || { echo "FAIL no package made: $package"; exit 1; }
echo "$(basename "$package"):"
dpkg-deb --field "$package" Depends Recommends

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
# What the libraries cannot show they need: the alert sound's libcanberra (the release names its
# package), its sound theme and sound server backend, Qt's Wayland platform, the stand-in face.
depends=$(dpkg-deb --field "$package" Depends)
for needed in libqt6widgets6 libcanberra0 qt6-wayland sound-theme-freedesktop fonts-dejavu-core; do
  [[ ", $depends," == *", $needed"[\ ,t]* ]] || fail "does not depend on $needed"
done
[[ $(dpkg-deb --field "$package" Recommends) == *libcanberra-pulse* ]] ||
  fail "does not recommend libcanberra-pulse"

programs=(velborin peldoran ristemon orvandel joravent)
contents=$(dpkg-deb --contents "$package" | awk '{ print $6 }')
for file in "${programs[@]/#/usr/bin/}" \
  "${programs[@]/#/usr/share/man/man1/}" "${programs[@]/#/usr/share/man/tr/man1/}" \
  usr/share/applications/io.github.sayac.{Velborin,Peldoran,Ristemon,Orvandel,Joravent}.desktop \
  usr/share/icons/hicolor/scalable/apps/io.github.sayac.svg \
  usr/share/metainfo/io.github.sayac.metainfo.xml usr/share/doc/sayac/copyright; do
  [[ $file == */man/* ]] && file=$file.1.gz
  grep -qx "\./$file" <<<"$contents" || fail "does not hold /$file"
done
# Nothing of the tests' own programs goes into it.
[ "$(grep -c '^\./usr/bin/.' <<<"$contents")" -eq ${#programs[@]} ] || fail "holds other programs"

# No error and no warning, pedantic and experimental tags shown too. Lintian warns when run as
# root, which a clean root's build is.
echo "lintian --pedantic:"
lintian --pedantic --display-info --display-experimental "$work"/sayac_*.changes 2>&1 |
  { grep -v 'running with root privileges' || true; } | tee "$work/lintian.log"
[ -s "$work/lintian.log" ] || echo "(no tags)"
! grep -q '^[EW]: ' "$work/lintian.log" || fail "lintian reports errors or warnings"

# Every hardening feature the toolchain can give. Two lines hardening-check cannot pass on amd64
# whatever the build does: control-flow protection, because the C library's start files of
# Debian 12 and 13 carry no IBT or shadow stack marking and so the linker drops the program's,
# although its code has the landing pads (-fcf-protection); branch protection, which is arm64's.
# Fortify: the only libc calls it covers that the programs make are memcpy and memmove inside
# inlined std::string code, on buffers whose size is known only at run time, which it cannot
# check; so its line says "only unprotected functions found", and no other such call may come in.
mkdir "$work/unpacked"
dpkg-deb --extract "$package" "$work/unpacked"
binaries=("${programs[@]/#/$work/unpacked/usr/bin/}")
hardening-check "${binaries[@]}" | sed "s|$work/unpacked||" || true
skips=(--nocfprotection)
if [[ $(hardening-check --help 2>&1) == *--nobranchprotection* ]]; then skips+=(--nobranchprotection); fi
hardening-check --quiet "${skips[@]}" --nofortify "${binaries[@]}" >/dev/null ||
  fail "a program lacks a hardening feature"
if [ "$(dpkg-architecture --query DEB_HOST_ARCH_CPU)" = amd64 ]; then
  for binary in "${binaries[@]}"; do
    # grep -c reads to the end: -q would stop early and break objdump's pipe.
    objdump --disassemble "$binary" | grep -c endbr64 >/dev/null ||
      fail "$(basename "$binary") has no control-flow landing pads"
  done
fi
unprotected=$({ hardening-check --verbose "${binaries[@]}" || true; } | sed -n 's/^\tunprotected: //p' | sort -u)
[ -z "$(grep -vx -e memcpy -e memmove <<<"$unprotected")" ] ||
  fail "unfortified libc calls: $(echo $unprotected)"

if [ -n "$out" ]; then
  mkdir -p "$out"
  cp "$work"/*.deb "$out/"
fi
exit $((failures > 0))
