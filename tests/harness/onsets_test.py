#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Where the recorded sound server's onset finder puts the start of each sound, on recordings
made here sample by sample, delivered in chunks as the server delivers them."""

import array
import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # nothing is written into the source folder
sys.path.insert(0, str(Path(__file__).resolve().parents[2]))  # the harness package

from harness.sound import Chunk, onsets  # noqa: E402

RATE = 16000
CHUNK = RATE // 100
START = 100.0  # monotonic s of the recording's first sample
LOUD = 8000


def tone(seconds, level=LOUD):
    return [level if i % 2 else -level for i in range(round(seconds * RATE))]


def quiet(seconds):
    return [0] * round(seconds * RATE)


def chunks(samples, connection=1, start=START, late=None):
    """The samples in 10 ms chunks, each arriving once its last sample is mixed, plus the delay
    late(k) of chunk k on the way."""
    made = []
    for first in range(0, len(samples), CHUNK):
        part = samples[first:first + CHUNK]
        delay = late(first // CHUNK) if late else 0.0
        made.append(Chunk(start + (first + len(part)) / RATE + delay, connection, first,
                          array.array("h", part)))
    return made


class OnsetTest(unittest.TestCase):
    def test_sounds(self):
        rows = {
            # name: (chunks, the onsets, s after START)
            "one tone": (chunks(quiet(0.5) + tone(0.1) + quiet(0.5)), [0.5]),
            "a tone starting inside a chunk": (chunks(quiet(0.503) + tone(0.1) + quiet(0.3)),
                                               [0.503]),
            "a level that wavers is one sound": (
                chunks(quiet(0.3) + tone(0.05) + quiet(0.05) + tone(0.05) + quiet(0.5)), [0.3]),
            "two beeps a quarter of a second apart": (
                chunks(quiet(0.3) + tone(0.08) + quiet(0.25) + tone(0.08) + quiet(0.3)),
                [0.3, 0.63]),
            "too soft to be a sound": (chunks(quiet(0.3) + tone(0.2, level=500) + quiet(0.3)),
                                       []),
            # The chunk with the onset, and those after it, waited 30 ms on the way: the chunks
            # that did not wait still tell when the samples were mixed.
            "chunks that waited": (chunks(quiet(1.0) + tone(0.1) + quiet(0.5),
                                          late=lambda k: 0.03 if 100 <= k < 110 else 0.0),
                                   [1.0]),
            # The server stood still from 0.5 s to 3.5 s, then mixed all it owed at once, the
            # sound first: the sound is when the chunk that brought it came, not where the clock
            # alone would put it (0.6 s).
            "a server that stood still": (
                chunks(quiet(0.6) + tone(0.1) + quiet(2.8) + quiet(0.3),
                       late=lambda k: 3.5 - (k + 1) / 100 if 50 <= k < 350 else 0.0),
                [3.5]),
            # A sound that goes on across a reconnection starts again on the new connection.
            "a reconnection is a gap": (
                chunks(quiet(0.3) + tone(0.1)) + chunks(tone(0.1) + quiet(0.3), connection=2,
                                                        start=START + 1.0),
                [0.3, 1.0]),
        }
        for name, (recording, wanted) in rows.items():
            with self.subTest(name):
                found = [round(at - START, 4) for at in onsets(recording)]
                self.assertEqual(found, wanted)


if __name__ == "__main__":
    unittest.main()
