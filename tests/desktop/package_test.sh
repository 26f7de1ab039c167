#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian source and binary packages from a copy of the sources the Debian way and
# checks them: what the package declares and holds, lintian's verdict, and the hardening of every
# program. As for an upload, the orig tarball is the sources without debian/, as the release
# tarball is (scripts/release-tarball.sh), and the build runs in that tarball unpacked with
# debian/ added; dpkg-buildpackage needs the build dependencies of debian/control installed. With
# OUT_FOLDER the packages made (binary and source) are left there, for comparing builds and for
# autopkgtest. With RELEASE_TARBALL, that tarball is the orig tarball and the build runs in it
# unpacked, with SOURCE_FOLDER's debian/ added.
# Usage: package_test.sh SOURCE_FOLDER [OUT_FOLDER [RELEASE_TARBALL]]
set -euo pipefail
source_dir=$(realpath "$1")
out=${2:-}
release_tarball=${3:+$(realpath "$3")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/../../scripts/lib/copy-source.sh"
copy_source "$source_dir" "$work/copy"
version=$(dpkg-parsechangelog --file "$work/copy/debian/changelog" --show-field Version)
upstream=${version%-*}
timestamp=$(dpkg-parsechangelog --file "$work/copy/debian/changelog" --show-field Timestamp)
if [ -n "$release_tarball" ]; then
  cp "$release_tarball" "$work/sayac_$upstream.orig.tar.gz"
else
  (cd "$work/copy" && find . -path ./debian -prune -o -print0 |
    tar --null --no-recursion --files-from=- --sort=name --owner=0 --group=0 --numeric-owner \
      --mtime="@$timestamp" --transform="s|^\.|sayac-$upstream|" -cf - | gzip -n -9 >"$work/sayac_$upstream.orig.tar.gz")
fi
tar -xzf "$work/sayac_$upstream.orig.tar.gz" -C "$work"
tree=$work/sayac-$upstream
mv "$work/copy/debian" "$tree/"
(cd "$tree" && dpkg-buildpackage -us -uc >"$work/build.log" 2>&1) ||
  { tail -40 "$work/build.log"; echo "FAIL dpkg-buildpackage"; exit 1; }
package=$(echo "$work"/sayac_*_*.deb)
[ -f "$package" ] || { echo "FAIL no package made: $package"; exit 1; }
echo "$(basename "$package"):"
dpkg-deb --field "$package" Depends Recommends

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
# What the programs need: Qt and the alert sound's libcanberra (from the libraries they link), the
# sound theme and sound server backend, Qt's Wayland platform, the stand-in face, the actions' gdbus.
depends=$(dpkg-deb --field "$package" Depends)
for needed in libqt6widgets6 libcanberra0 sound-theme-freedesktop fonts-dejavu-core libglib2.0-bin; do
  [[ ", $depends," == *", $needed"[\ ,t]* ]] || fail "does not depend on $needed"
done
# Qt's Wayland platform pulls in Qt Quick and a compositor library that X11 desktops never use.
[[ $depends != *qt6-wayland* ]] || fail "depends on qt6-wayland"
recommends=$(dpkg-deb --field "$package" Recommends)
for wanted in libcanberra-pulse qt6-wayland; do
  [[ $recommends == *$wanted* ]] || fail "does not recommend $wanted"
done

programs=(velborin peldoran ristemon orvandel joravent)
contents=$(dpkg-deb --contents "$package" | awk '{ print $6 }')
for file in "${programs[@]/#/usr/bin/}" \
  "${programs[@]/#/usr/share/man/man1/}" "${programs[@]/#/usr/share/man/tr/man1/}" \
  usr/share/applications/io.github.sayac.{Velborin,Peldoran,Ristemon,Orvandel,Joravent}.desktop \
  usr/share/icons/hicolor/scalable/apps/io.github.sayac.svg \
  usr/share/metainfo/io.github.sayac.metainfo.xml usr/share/doc/sayac/copyright \
  usr/share/doc/sayac/README.md.gz; do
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
  cp "$work"/*.deb "$work"/*.dsc "$work"/*.tar.* "$out/"
fi
exit $((failures > 0))
