#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Finds where sounds start in a recording of raw signed 16-bit mono samples.

Prints one start time in seconds per line. A sound starts where the level rises above the
threshold after at least a fifth of a second of quiet, so one alert is one start however its
level wavers.
"""
import argparse
import array
import math


def levels(samples, frame):
    for start in range(0, len(samples) - frame + 1, frame):
        chunk = samples[start:start + frame]
        yield math.sqrt(sum(s * s for s in chunk) / frame)


def onsets(samples, rate, threshold=300.0, quiet_seconds=0.2):
    frame = rate // 100
    quiet_frames_needed = int(quiet_seconds * 100)
    quiet_frames = quiet_frames_needed
    for index, level in enumerate(levels(samples, frame)):
        if level > threshold:
            if quiet_frames >= quiet_frames_needed:
                yield index / 100
            quiet_frames = 0
        else:
            quiet_frames += 1


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("recording")
    parser.add_argument("--rate", type=int, default=8000)
    args = parser.parse_args()
    samples = array.array("h")
    with open(args.recording, "rb") as recording:
        samples.frombytes(recording.read())
    for start in onsets(samples, args.rate):
        print(f"{start:.2f}")


if __name__ == "__main__":
    main()
