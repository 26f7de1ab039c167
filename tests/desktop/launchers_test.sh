#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a scratch root as a package would and checks the launchers there: every
# desktop entry and the AppStream file validate, each entry starts an installed program and shows
# the installed icon, and the five programs have their five names in the applications menu.
# Usage: launchers_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
share=$root/usr/share

declare -A expected_names=(
  [velborin]=VELBORIN [peldoran]=PELDORAN [ristemon]=RISTEMON [orvandel]=ORVANDEL
  [joravent]=JORAVENT
)
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
key() { sed -n "s/^$2=//p" "$1"; }

entries=("$share"/applications/*.desktop)
[ ${#entries[@]} -eq ${#expected_names[@]} ] || fail "${#entries[@]} desktop entries installed"
for entry in "${entries[@]}"; do
  desktop-file-validate --no-hints "$entry" || fail "$(basename "$entry") does not validate"
  program=$(key "$entry" Exec)
  [ -x "$root/usr/bin/$program" ] || fail "$(basename "$entry") starts '$program', not installed"
  [ "$(key "$entry" Name)" = "${expected_names[$program]:-}" ] ||
    fail "$(basename "$entry") is named '$(key "$entry" Name)'"
  [ "$(key "$entry" Categories)" = "Utility;Education;" ] || fail "$(basename "$entry") categories"
  icon=$(key "$entry" Icon)
  [ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$(basename "$entry") icon '$icon'"
  echo "$(basename "$entry"): $(key "$entry" Name), starts $program"
done

appstreamcli validate-tree --no-net "$root" || fail "AppStream data does not validate"
launchables=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' \
  "$share"/metainfo/*.metainfo.xml)
[ "$(echo "$launchables" | wc -l)" -eq ${#entries[@]} ] || fail "launchables: $launchables"
for launchable in $launchables; do
  [ -f "$share/applications/$launchable" ] || fail "AppStream launches $launchable, not installed"
done
exit $((failures > 0))
