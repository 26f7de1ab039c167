#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a timer on a headless Wayland compositor beside a sound server whose only output is a null
# sink, records that sink, and checks that the count's ten warning ticks made ten alert sounds, one
# a second. Usage: wayland_alert_test.sh TIMER COUNT_ONSETS SECONDS_TO_RUN
set -euo pipefail
timer=$1
count_onsets=$2
run_seconds=$3

work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The sound server, the compositor and the program find each other only through this folder.
export XDG_RUNTIME_DIR=$work HOME=$work
export PULSE_SERVER=unix:$work/pulse.sock
export WAYLAND_DISPLAY=wayland-alert
unset DISPLAY

wait_for() { # what, command...
  local what=$1; shift
  for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "no $what after 10 s" >&2
  return 1
}

pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --system=false \
  -L "module-null-sink sink_name=alerts rate=8000 channels=1" \
  -L "module-native-protocol-unix socket=$work/pulse.sock auth-anonymous=1" \
  >"$work/pulse.log" 2>&1 &
pids+=($!)
wait_for "sound server" pactl info || { cat "$work/pulse.log" >&2; exit 1; }

# A silent stream with a short latency keeps the null sink running and rendering close to real
# time, so that the monitor hears each alert when it is played and not seconds later.
pacat --latency-msec=20 --raw --format=s16le --channels=1 --rate=8000 /dev/zero &
pids+=($!)
parec --latency-msec=20 --device=alerts.monitor --format=s16le --channels=1 --rate=8000 --raw >"$work/alerts.raw" &
pids+=($!)

weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 \
  >"$work/weston.log" 2>&1 &
pids+=($!)
wait_for "compositor" test -S "$work/$WAYLAND_DISPLAY" || { cat "$work/weston.log" >&2; exit 1; }

status=0
QT_QPA_PLATFORM=wayland timeout "$run_seconds" "$timer" || status=$?
if [ "$status" -ne 124 ]; then
  echo "the timer ended by itself (exit $status) before its count was over" >&2
  exit 1
fi
sleep 2

starts=$(/usr/bin/python3 "$count_onsets" "$work/alerts.raw")
echo "alert sounds start at (s):" $starts
/usr/bin/python3 - "$starts" <<'CHECK'
import sys
starts = [float(s) for s in sys.argv[1].split()]
gaps = [b - a for a, b in zip(starts, starts[1:])]
assert len(starts) == 10, f"{len(starts)} alert sounds, expected one on each of the ten warning ticks"
assert all(0.7 < gap < 1.3 for gap in gaps), f"alerts not one a second apart: {gaps}"
CHECK
