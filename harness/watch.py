# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Watching the count: every change of the displayed text, and the bells that came with them.

The program writes each new count as the count display's accessible name, and the accessibility
bus reports each such change as an event. The event names the label, not its text: the text is
read when the event is handled. A watcher starved of the processor handles the events late, in a
burst, and reads the newest text for each of them. So each event is one change, whatever it
read; a text belongs to the last change that read it, and a change that read the same text as
the one after it is a change whose own text was not seen. What the checks judge is what the
program guarantees: every value shows once, in order, none skipped, none twice. A value may come
late; when it comes is no verdict.

A program reports the changes only once it knows of the listener, which on a busy machine may be
after its first ticks; until the first report, the watch reads the text afresh as it waits.
"""

import time

from gi.repository import GLib

from harness.desktop import POLL_S, Atspi, CheckFailed, check, now_ms

NAME_CHANGED = "object:property-change:accessible-name"
# Only a safety net for a wait on the count: a tick is due every second, and however starved the
# machine, far less than this goes by without one.
WAIT_S = 30.0


class NameChanges:
    """Every change of an accessible name that the bus reports from now on, with when it was
    handled and the name read then. Made before the program starts, it is registered before the
    program can look for listeners; made later, the program may change a name before it learns
    of the listener."""

    def __init__(self):
        self.events = []  # (source, ms handled, name read)
        self._listener = Atspi.EventListener.new(self._on_event)
        self._listener.register(NAME_CHANGED)

    def _on_event(self, event):
        handled = now_ms()
        self.events.append((event.source, handled, event.source.get_name()))

    def handle_pending(self):
        """Handles the events that have arrived; they wait on the bus's socket meanwhile."""
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)


class CountWatch:
    """Follows a label's text through its name-change events and keeps every change with the time
    it was handled. names is a NameChanges made before the program started; without one, the
    watch makes its own."""

    def __init__(self, accessible, names=None):
        self._accessible = accessible
        self._names = names or NameChanges()
        self._names.handle_pending()
        self._first_event = len(self._names.events)
        self._read = [(now_ms(), accessible.get_name())]  # the changes read before any report
        self._waited_for = 0  # the index of the change the last wait ended on

    @property
    def text(self):
        return self._readings()[-1][1]

    @property
    def changes(self):
        """(ms handled, text) of the text shown first and of every change since; the text of a
        change not seen is worked out where its neighbours' numbers fix it, else None."""
        return followed(self._readings())

    def _reported(self):
        self._names.handle_pending()
        return [(ms, text) for source, ms, text in self._names.events[self._first_event:]
                if source == self._accessible]

    def _readings(self):
        reported = self._reported()
        # The first report may be of the change last read before it.
        if reported and reported[0][1] == self._read[-1][1]:
            reported = reported[1:]
        return [*self._read, *reported]

    def read(self):
        """The text as the watch has it; read afresh while no change has been reported."""
        if not self._reported():
            text = self._accessible.get_name()
            if text != self._read[-1][1]:
                self._read.append((now_ms(), text))
        return self.text

    def until(self, wanted, timeout_s=None):
        """Waits until the count has shown wanted (a text, or a predicate on the text) at the
        change the last wait ended on or at one after it; returns when that change was handled.
        Changes a starved watcher handles only now count too: the count may well have passed
        wanted by then. The bound is only a safety net: WAIT_S, or timeout_s where longer."""
        accept = wanted if callable(wanted) else (lambda text: text == wanted)
        bound_s = max(timeout_s or 0, WAIT_S)
        deadline = time.monotonic() + bound_s
        while True:
            self.read()
            changes = self.changes
            shown = [index for index in range(self._waited_for, len(changes))
                     if changes[index][1] is not None and accept(changes[index][1])]
            if shown:
                self._waited_for = shown[0]
                return changes[shown[0]][0]
            if time.monotonic() > deadline:
                wanted_text = "as wanted" if callable(wanted) else shorten(wanted)
                raise CheckFailed(f"timed out after {bound_s} s waiting for the count to show "
                                  f"{wanted_text}; it shows {shorten(self.text)}; "
                                  f"seen: {self.recent()}")
            time.sleep(POLL_S)

    def hold(self, seconds):
        """Keeps watching for the given time; returns the changes seen meanwhile."""
        first = len(self.changes)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.read()
            time.sleep(POLL_S)
        return self.changes[first:]

    def texts_from(self, text):
        """The texts from the last change to text on: how the count went on from there."""
        texts = [shown for _, shown in self.changes]
        last = max((index for index, shown in enumerate(texts) if shown == text), default=None)
        check(last is not None, f"the count never showed {shorten(text)}: {self.recent()}")
        return texts[last:]

    def recent(self, count=8):
        return [shorten(text) if text is not None else "(not seen)"
                for _, text in self.changes[-count:]]


def followed(readings):
    """The changes, (time handled, text), that readings of a text at its change events tell: a
    reading the same as the next one was late, and its change's own text was not seen."""
    texts = [text for _, text in readings]
    seen = [text if text != later else None for text, later in zip(texts, texts[1:] + [None])]
    return list(zip((at for at, _ in readings), fill_unseen(seen)))


def fill_unseen(texts):
    """The texts with each run of unseen ones (None) worked out where the numbers either side
    are as many apart as the run is long, each a tick of one: 60, None, None, 57 is 60 down to
    57. Anywhere else they stay None: a count that skipped or repeated a value cannot pass for one
    that ticked."""
    filled = list(texts)
    known = [index for index, text in enumerate(texts) if text is not None]
    for before, after in zip(known, known[1:]):
        high, low = number(texts[before]), number(texts[after])
        if after - before > 1 and high is not None and low is not None \
                and high - low == after - before:
            for step, index in enumerate(range(before + 1, after), start=1):
                filled[index] = written_like(high - step, texts[before])
    return filled


def number(text):
    try:
        return float(text)
    except ValueError:
        return None


def written_like(value, example):
    """The value written as the count writes it, in the form of the known text beside it."""
    if "." in example:
        return f"{value:.{len(example.split('.')[1])}f}"
    return str(round(value))


def shorten(text):
    """The text for a message: itself when short, else its head and its length."""
    return repr(text) if len(text) <= 40 else f"{text[:20]!r}... ({len(text)} characters)"


def bell_texts(changes, bells):
    """For each bell, the text of the display change it came with: the one handled nearest it."""
    return [min(changes, key=lambda change: abs(change[0] - bell.received_ms))[1]
            for bell in bells]


def check_tick_spacing(changes):
    """Consecutive changes are ticks: each takes one off the count, none skipped, none twice,
    none unseen. When each came is no verdict: a starved watcher handles them late."""
    for (_, old), (_, new) in zip(changes, changes[1:]):
        one_tick = (old is not None and new is not None and number(old) is not None
                    and number(new) is not None and number(old) - number(new) == 1)
        check(one_tick, f"the count went from {old!r} to {new!r}, not one tick")


def check_not_faster(changes, tick_ms=1000):
    """The ticks came no faster than one a period: across a run they took at least three quarters
    of a period each. A starved watcher handles a change late, never early, so only a first change
    handled far later than the last could shorten the run; over a minute's run the quarter leaves
    a quarter of a minute for that, and a ticker twice as fast takes half the time."""
    took = changes[-1][0] - changes[0][0]
    least = 0.75 * tick_ms * (len(changes) - 1)
    check(took >= least, f"{len(changes) - 1} ticks took {took / 1000:.1f} s, less than "
                         f"{least / 1000:.1f} s")


def countdown(start, end=0):
    """The texts a whole-number count shows from start down to end."""
    return [str(value) for value in range(start, end - 1, -1)]
