#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# On a clean root with GNOME's desktop packages (gnome-core), as a school laptop has them, the
# README's two commands add packages and remove none, and the sound server stays the one there.
# As root:
#
#   bash scripts/clean-root/setup-check.sh bookworm|trixie
#
# The lists of installed packages before and after, the logs and the suite's evidence land in
# build-RELEASE/.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/clean-root.sh
release=${1:-}
case $release in bookworm | trixie) ;; *) echo "usage: bash scripts/clean-root/setup-check.sh bookworm|trixie" >&2; exit 2 ;; esac

# The packages installed, one name a line, and of them the sound servers that speak PulseAudio's
# protocol (PulseAudio's own, PipeWire's), the one a desktop plays its sounds through.
installed() { # root
  in_root "$1" dpkg-query --show --showformat='${db:Status-Abbrev} ${binary:Package}\n' |
    awk '$1 == "ii" { print $2 }' | sort
}
sound_servers() { # root
  installed "$1" | { grep -E '^(pulseaudio|pipewire-pulse)(:|$)' || true; } | tr '\n' ' '
}

nothing_removed() { # root after
  local root=$1 after=$results/packages-after-$2.txt removed
  installed "$root" >"$after"
  echo "$(comm -13 "$results/packages-before.txt" "$after" | wc -l) packages added"
  removed=$(comm -23 "$results/packages-before.txt" "$after")
  [ -z "$removed" ] || { echo "FAIL: removed: $(echo $removed)"; return 1; }
  local now
  now=$(sound_servers "$root")
  [ "$now" = "$(cat "$results/sound-server.txt")" ] ||
    { echo "FAIL: the sound server was '$(cat "$results/sound-server.txt")', now '$now'"; return 1; }
  echo "nothing removed; the sound server is still ${now:-none}"
}

# run.sh sets up, builds, installs and starts a timer, which, with no display in the root, says so
# in its one line and ends with 1: then everything before it went through.
run_command() { # root
  local status=0
  in_root "$1" CI=1 bash -c "cd $checkout && bash scripts/run.sh" >"$results/run.log" 2>&1 || status=$?
  tail -3 "$results/run.log"
  [ "$status" -eq 1 ] && grep -q 'ekran açılamadı' "$results/run.log" ||
    { tail -30 "$results/run.log"; echo "FAIL: run.sh ended with $status (log: $results/run.log)"; return 1; }
}

setup_check() {
  local root=$work/root
  results=build-$release
  rm -rf "$results" && mkdir -p "$results"
  stage "$release: clean root with GNOME's packages (gnome-core)" root_create "$release" "$root" gnome-core
  root_mount "$root"
  installed "$root" >"$results/packages-before.txt"
  sound_servers "$root" >"$results/sound-server.txt"
  echo "$(wc -l <"$results/packages-before.txt") packages, sound server: $(cat "$results/sound-server.txt")"
  stage "$release: copy of the checkout" copy_checkout "$root"
  stage "$release: bash scripts/run.sh" run_command "$root"
  stage "$release: nothing removed by run.sh" nothing_removed "$root" run
  local status=0
  run_suite "$release" "$root" || status=$?
  stage "$release: nothing removed by test.sh" nothing_removed "$root" test
  return "$status"
}

clean_root_work "$release"
setup_check
