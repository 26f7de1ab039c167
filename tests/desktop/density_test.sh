#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes screenshots of a timer on X servers of several densities and checks that each is its 96 dpi
# screenshot scaled by the density's factor: the same layout, nothing clipped that is not clipped
# at 96 dpi, within antialiasing. Before each screenshot it clicks the given points (x,y in 96 dpi
# pixels of the window), which bring the window to a state that does not change with time.
# Usage: density_test.sh TIMER WINDOW_TITLE SHOT_FOLDER X,Y...
set -euo pipefail
timer=$1
title=$2
shots=$3
shift 3
clicks=("$@")
mkdir -p "$shots"

# Density, extra environment, the factor the window must be scaled by.
densities=(
  "192 - 2"
  "192 QT_ENABLE_HIGHDPI_SCALING=0 2"
  "120 - 1.25"
  "144 - 1.5"
  "96 QT_SCALE_FACTOR=1.25 1.25"
  "96 QT_SCALE_FACTOR=2 2"
)
# Pixels that may differ after blurring away antialiasing, in thousandths of the window.
allowed_per_mille=1

work=$(mktemp -d)
source "$(dirname "$0")/private_env.sh"
private_environment "$work"
server_pid=
timer_pid=
cleanup() {
  for pid in $timer_pid $server_pid; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

screenshot() { # dpi environment factor output
  local dpi=$1 environment=$2 factor=$3 output=$4 fd display
  exec {fd}<> <(:)
  # No reset when the last client leaves, or the server would forget Xft.dpi at once.
  Xvfb -displayfd "$fd" -screen 0 1800x1200x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  server_pid=$!
  read -r -t 10 -u "$fd" display
  exec {fd}<&-
  export DISPLAY=:$display
  echo "Xft.dpi: $dpi" | xrdb -nocpp -merge

  if [ "$environment" = - ]; then environment=; fi
  env $environment QT_QPA_PLATFORM=xcb "$timer" >/dev/null 2>&1 &
  timer_pid=$!
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -1)
  local actions=()
  for click in "${clicks[@]}"; do
    read -r x y < <(awk -v f="$factor" -v c="$click" \
      'BEGIN { split(c, p, ","); printf "%d %d\n", p[1] * f, p[2] * f }')
    actions+=(mousemove --window "$window" "$x" "$y" click 1)
  done
  # One xdotool run: the clicks land within a tick of each other.
  [ ${#actions[@]} -eq 0 ] || xdotool "${actions[@]}"
  sleep 1
  import -window "$window" "png:$output"

  kill "$timer_pid" "$server_pid"
  wait "$timer_pid" "$server_pid" 2>/dev/null || true
  timer_pid= server_pid=
}

size_of() { identify -format '%w %h\n' "$1"; }

screenshot 96 - 1 "$shots/96.png"
read -r width height < <(size_of "$shots/96.png")
echo "96 dpi: ${width}x${height}"

failures=0
for row in "${densities[@]}"; do
  read -r dpi environment factor <<<"$row"
  name="$dpi${environment#-}"
  name=${name//[^A-Za-z0-9_.]/_}
  shot="$shots/$name.png"
  screenshot "$dpi" "$environment" "$factor" "$shot"
  read -r w h < <(size_of "$shot")
  read -r ew eh < <(awk -v f="$factor" -v w="$width" -v h="$height" \
    'BEGIN { printf "%d %d\n", w * f + 0.5, h * f + 0.5 }')
  if [ $((w - ew)) -lt -1 ] || [ $((w - ew)) -gt 1 ] || [ $((h - eh)) -lt -1 ] || [ $((h - eh)) -gt 1 ]; then
    echo "FAIL $dpi dpi $environment: window ${w}x${h}, expected ${ew}x${eh}"
    failures=$((failures + 1))
    continue
  fi
  convert "$shots/96.png" -resize "${w}x${h}!" -blur 0x3 "$shots/$name-expected.png"
  convert "$shot" -blur 0x3 "$shots/$name-blurred.png"
  differing=$(compare -metric AE -fuzz 25% "$shots/$name-expected.png" "$shots/$name-blurred.png" \
    null: 2>&1 || true)
  allowed=$((w * h * allowed_per_mille / 1000))
  verdict=ok
  if [ "${differing%.*}" -gt "$allowed" ]; then
    verdict=FAIL
    failures=$((failures + 1))
  fi
  echo "$verdict $dpi dpi $environment: ${w}x${h}, $differing pixels differ (at most $allowed)"
done
exit $((failures > 0))
