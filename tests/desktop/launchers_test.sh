#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a scratch root as a package would and checks the launchers there: every
# desktop entry and the AppStream file validate, each entry starts an installed program and shows
# the installed icon, and the five programs have their five names in the applications menu, once,
# under Education. The menu describes them in English, in Turkish on a Turkish desktop, and a
# search finds them in either language.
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
  # One main category: with two, menus list each program twice.
  [ "$(key "$entry" Categories)" = "Education;" ] || fail "$(basename "$entry") categories"
  for described in GenericName Comment Keywords; do
    english=$(key "$entry" "$described") turkish=$(key "$entry" "$described\[tr\]")
    [[ -n $english && $english != *[çğıöşüÇĞİÖŞÜ]* ]] || fail "$(basename "$entry") $described '$english'"
    [[ -n $turkish && $turkish != "$english" ]] || fail "$(basename "$entry") $described[tr] '$turkish'"
  done
  icon=$(key "$entry" Icon)
  [ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$(basename "$entry") icon '$icon'"
  echo "$(basename "$entry"): $(key "$entry" Name), starts $program"
done

# The menu's own search (GLib's, as GNOME's and XFCE's menus use) under each language's locale.
menu_search() { # locale words...
  PATH=$root/usr/bin:$PATH LC_ALL=$1 XDG_DATA_DIRS=$share XDG_DATA_HOME=$root/nowhere \
    /usr/bin/python3 - "${@:2}" <<'SEARCH'
import sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
for words in sys.argv[1:]:
    found = sorted(entry for group in Gio.DesktopAppInfo.search(words) for entry in group)
    print(f"{words}: {' '.join(found)}")
for entry in Gio.AppInfo.get_all():
    print(f"{entry.get_id()} says: {entry.get_description()}")
SEARCH
}
# Under the locale, each word finds all five entries, and each is described by the given key.
check_menu() { # locale comment_key word...
  local locale=$1 comment_key=$2 results word entry
  results=$(menu_search "$locale" "${@:3}") || fail "menu search under $locale"
  echo "$results"
  for word in "${@:3}"; do
    grep -qx "$word: $every_entry" <<<"$results" || fail "under $locale, '$word' finds not all five"
  done
  for entry in "${entries[@]}"; do
    grep -qxF "$(basename "$entry") says: $(key "$entry" "$comment_key")" <<<"$results" ||
      fail "under $locale, $(basename "$entry") is not described by its $comment_key"
  done
}
every_entry=$(cd "$share/applications" && echo *.desktop)
check_menu C.UTF-8 Comment timer countdown
check_menu tr_TR.UTF-8 'Comment\[tr\]' sayaç 'geri sayım'

appstreamcli validate-tree --no-net "$root" || fail "AppStream data does not validate"
launchables=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' \
  "$share"/metainfo/*.metainfo.xml)
[ "$(echo "$launchables" | wc -l)" -eq ${#entries[@]} ] || fail "launchables: $launchables"
for launchable in $launchables; do
  [ -f "$share/applications/$launchable" ] || fail "AppStream launches $launchable, not installed"
done
exit $((failures > 0))
