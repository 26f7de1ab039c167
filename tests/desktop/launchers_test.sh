#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a scratch root as a package would and checks the launchers there: every
# desktop entry and the AppStream file validate, each entry starts an installed program and shows
# the installed icon, and the five programs have their five names in the applications menu, once,
# under Education. The menu describes them in English, in Turkish on a Turkish desktop, and a
# search finds them in either language. Each entry offers the actions stop, resume and start over,
# named as the program's buttons are in Turkish; launched as a menu launches them, on a session
# bus of the test's own, they act on the running program, and where none runs they only start it.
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
key() { # entry key [group]: the key's value in the group, by default the main one
  sed -n "/^\[${3:-Desktop Entry}\]\$/,/^\[/ s/^$2=//p" "$1"
}
# Each action's English name and its program's button, which is its Turkish name.
declare -A action_names=(
  [stop]="Stop=DURDUR" [resume]="Resume=DEVAM ET" [start-over]="Start over=BAŞTAN BAŞLA"
  [velborin.stop]="Stop=DURDUR" [velborin.resume]="Resume=DEVAM ETTİR"
  [velborin.start-over]="Start the timer=SAYACI BAŞLAT"
)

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
  [ "$(key "$entry" Actions)" = "stop;resume;start-over;" ] ||
    fail "$(basename "$entry") offers the actions '$(key "$entry" Actions)'"
  for action in stop resume start-over; do
    group="Desktop Action $action" own=$action
    [ "$program" != velborin ] || own=velborin.$action
    names="$(key "$entry" Name "$group")=$(key "$entry" 'Name\[tr\]' "$group")"
    [ "$names" = "${action_names[$own]}" ] || fail "$(basename "$entry") names $action '$names'"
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

# The actions launched through GLib, as GNOME's and XFCE's menus and docks launch them, each
# program running offscreen on a session bus of the test's own. The state after each is read from
# the program's Counting property. Then peldoran's stop with no peldoran running: it starts the
# program, which counts on.
launch_actions() {
  # shellcheck source=tests/desktop/private_env.sh
  source "$(dirname "$0")/private_env.sh"
  private_environment "$root/session"
  PATH=$root/usr/bin:$PATH QT_QPA_PLATFORM=offscreen XDG_DATA_DIRS=$share \
    dbus-run-session -- /usr/bin/python3 - "${entries[@]}" <<'ACTIONS'
import os
import signal
import subprocess
import sys
import time
from pathlib import Path

from gi.repository import Gio, GLib

bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(name, path, interface, method, parameters):
    return bus.call_sync(name, path, interface, method, parameters, None,
                         Gio.DBusCallFlags.NO_AUTO_START, -1, None).unpack()


def owner(name):
    try:
        return call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                    "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)))[0]
    except GLib.Error:
        return None


def timer(name, key):
    path = "/" + name.replace(".", "/")
    return call(name, path, "org.freedesktop.DBus.Properties", "Get",
                GLib.Variant("(ss)", ("io.github.sayac.Timer", key)))[0]


def wait_for(probe, what):
    deadline = time.monotonic() + 30  # only a safety net
    while not (value := probe()):
        if time.monotonic() > deadline:
            sys.exit(f"FAIL timed out waiting for {what}")
        time.sleep(0.05)
    return value


def check_actions(launcher, name):
    # velborin's stop comes before any start: it stays stopped, as its button leaves it.
    for action, counting in (("stop", False), ("start-over", True), ("stop", False),
                             ("resume", True)):
        launcher.launch_action(action, None)
        wait_for(lambda: timer(name, "Counting") == counting,
                 f"{name}'s {action} to leave Counting {counting}")
    print(f"{name}: stop, start-over, stop, resume act on the running program")


launchers = {Path(path).stem: Gio.DesktopAppInfo.new_from_filename(path) for path in sys.argv[1:]}
started = []
try:
    for name, launcher in launchers.items():
        started.append(subprocess.Popen([launcher.get_executable()]))
        wait_for(lambda: owner(name), f"{name} on the bus")
        check_actions(launcher, name)
    for program in started:
        program.terminate()
        program.wait()
    peldoran = "io.github.sayac.Peldoran"
    wait_for(lambda: owner(peldoran) is None, "the ended peldoran to leave the bus")
    launchers[peldoran].launch_action("stop", None)
    pid = wait_for(lambda: owner(peldoran), "the stop action to start peldoran")
    started.append(pid)
    # A stop delivered once the program is there would come long before the second tick.
    wait_for(lambda: timer(peldoran, "Text") == "58", "the started peldoran to count on")
    print("peldoran's stop with none running started peldoran, which counts on")
finally:
    for program in started:
        if isinstance(program, int):
            os.kill(program, signal.SIGTERM)
        else:
            program.kill()
ACTIONS
}
(launch_actions) || fail "the launchers' actions"

appstreamcli validate-tree --no-net "$root" || fail "AppStream data does not validate"
launchables=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' \
  "$share"/metainfo/*.metainfo.xml)
[ "$(echo "$launchables" | wc -l)" -eq ${#entries[@]} ] || fail "launchables: $launchables"
for launchable in $launchables; do
  [ -f "$share/applications/$launchable" ] || fail "AppStream launches $launchable, not installed"
done
exit $((failures > 0))
