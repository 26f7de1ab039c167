# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Watching the count: every change of the displayed text, and the bells that came with them."""

import time

from harness.desktop import POLL_S, CheckFailed, check, now_ms

# A bell belongs to the tick whose display change was seen closest to it; ticks are a second
# apart, so this leaves room for a loaded machine without mixing up neighbours.
BELL_MATCH_MS = 400


class CountWatch:
    """Reads a label's text over and over and keeps every change with the time it was seen."""

    def __init__(self, accessible):
        self._accessible = accessible
        self.changes = []  # (ms seen, text)
        self.read()

    @property
    def text(self):
        return self.changes[-1][1]

    def read(self):
        text = self._accessible.get_name()
        if not self.changes or self.changes[-1][1] != text:
            self.changes.append((now_ms(), text))
        return text

    def until(self, wanted, timeout_s):
        """Waits until the text is wanted (a text, or a predicate on the text)."""
        accept = wanted if callable(wanted) else (lambda text: text == wanted)
        deadline = time.monotonic() + timeout_s
        while not accept(self.read()):
            if time.monotonic() > deadline:
                wanted_text = "as wanted" if callable(wanted) else shorten(wanted)
                raise CheckFailed(f"timed out after {timeout_s} s waiting for the count "
                                  f"{wanted_text}; it shows {shorten(self.text)}; "
                                  f"seen: {self.recent()}")
            time.sleep(POLL_S)
        return self.changes[-1][0]

    def hold(self, seconds):
        """Keeps watching for the given time; returns the changes seen meanwhile."""
        first = len(self.changes)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.read()
            time.sleep(POLL_S)
        return self.changes[first:]

    def texts_since(self, ms):
        return [text for seen, text in self.changes if seen >= ms]

    def recent(self, count=8):
        return [shorten(text) for _, text in self.changes[-count:]]


def shorten(text):
    """The text for a message: itself when short, else its head and its length."""
    return repr(text) if len(text) <= 40 else f"{text[:20]!r}... ({len(text)} characters)"


def bell_texts(changes, bells):
    """For each bell, the text of the display change it came with (None when none was close)."""
    matched = []
    for bell in bells:
        nearest = min(changes, key=lambda change: abs(change[0] - bell.received_ms))
        close = abs(nearest[0] - bell.received_ms) <= BELL_MATCH_MS
        matched.append(nearest[1] if close else None)
    return matched


def check_tick_spacing(changes, low_ms=500, high_ms=1500):
    """Consecutive ticks came about a second apart."""
    for (before, old), (after, new) in zip(changes, changes[1:]):
        gap = after - before
        check(low_ms <= gap <= high_ms,
              f"the tick from {old!r} to {new!r} came {gap:.0f} ms after the one before")


def countdown(start, end=0):
    """The texts a whole-number count shows from start down to end."""
    return [str(value) for value in range(start, end - 1, -1)]
