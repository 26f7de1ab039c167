#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts one program where no window can be shown and checks that it ends with status 1 after
# exactly one line on stderr saying so: no abort, no core dump, no developer messages.
#   check_no_display.sh PROGRAM
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A display number that names no X server: none has its socket (a file or an abstract name) or its
# lock file in the places every X server keeps them.
unused_display() {
  local n
  for ((n = 4100; n < 4400; n++)); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]] &&
       ! grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null; then
      echo ":$n"
      return
    fi
  done
  echo "no unused display number found" >&2
  exit 2
}

runtime_dir="$work/runtime"
mkdir -m 700 "$runtime_dir"
display=$(unused_display)

# A font configuration whose cache can be neither read nor written, as a system's stale cache is to
# a user without a home: fontconfig complains on stderr whenever it is read, which must not happen
# before a display answers.
mkdir "$work/fonts"
touch "$work/not-a-folder"
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$work/fonts</dir>
  <cachedir>$work/not-a-folder/cache</cachedir>
</fontconfig>
EOF
fonts="FONTCONFIG_FILE=$work/fonts.conf"

# Each case is the whole environment the program gets.
cases=(
  ""                                                                   # no display at all
  "DISPLAY=$display"                                                   # an X server that is not there
  "XDG_RUNTIME_DIR=$runtime_dir WAYLAND_DISPLAY=absent-compositor"     # a compositor that is not there
  "$fonts"                                                             # each again, with fonts that
  "$fonts DISPLAY=$display"                                            # complain when read
  "$fonts XDG_RUNTIME_DIR=$runtime_dir WAYLAND_DISPLAY=absent-compositor"
)

failures=0
for environment in "${cases[@]}"; do
  # shellcheck disable=SC2086 # each case is a list of NAME=VALUE words
  timeout 60 env -i $environment "$program" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  problems=()
  [[ $status -eq 1 ]] || problems+=("exit status $status, expected 1")
  [[ -s $work/out ]] && problems+=("wrote to stdout")
  lines=$(wc -l <"$work/err")
  [[ $lines -eq 1 ]] || problems+=("$lines lines on stderr, expected 1")
  grep -q 'ekran açılamadı' "$work/err" || problems+=("stderr does not say that no display opened")
  if ((${#problems[@]})); then
    failures=$((failures + 1))
    echo "FAIL [${environment:-empty environment}]: $(IFS=';'; echo "${problems[*]}")"
    sed 's/^/  stderr: /' "$work/err"
  else
    echo "ok   [${environment:-empty environment}]: $(cat "$work/err")"
  fi
done
exit $((failures > 0))
