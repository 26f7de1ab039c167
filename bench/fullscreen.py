#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Measures full screen from outside: F11 to the first full-screen frame, the ticks, the CPU.

    fullscreen.py BIN_DIR [--runs N] [--seconds S]

A fixed timer (peldoran, counting from 60 as it opens) runs on an Xvfb of each screen size at
96 dpi, without a window manager. Every time is the X server's own: the time stamp of the F11
key press that reached the window, and those of the damage the window's drawing made, on the
server's CLOCK_MONOTONIC. The first full-screen frame is the first damage after the window took
the screen's size. A tick is the first damage after a pause. The CPU time is summed over every
thread of the program, from /proc. Windowed and full-screen runs
alternate, so that drift of the machine hits both alike. Prints a Markdown table.
"""

import argparse
import os
import select
import signal
import sys
import tempfile
import time
from pathlib import Path

from Xlib import X, XK
from Xlib import display as xdisplay
from Xlib.ext import damage, xtest

sys.dont_write_bytecode = True  # nothing is written into the source folder
sys.path.insert(0, str(Path(__file__).resolve().parent))
from bench import (TICK_GAP_MS, drawing_env, machine, spread, thread_totals,  # noqa: E402
                   tick_figures, unwrap_server_ms)
from harness.processes import Processes  # noqa: E402  (bench puts the harness on the path)
from harness.xserver import set_xft_dpi, start_xvfb  # noqa: E402

SCREENS = ((1920, 1080), (3840, 2160))
CAPTION = "TELVUNIK"
FIRST_FRAME_TARGET_MS = 100
CPU_RATIO_TARGET = 2.0
TOGGLES = 5  # F11 presses into full screen per run, each followed by one out of it
SETTLE_S = 1.5  # after a toggle, for the window to have drawn and the next tick to pass


class Screen:
    """An Xvfb of the given size, with the one timer program on it and a connection watching it."""

    def __init__(self, size, program):
        self.size = size
        self.program = program

    def __enter__(self):
        self._folder = tempfile.TemporaryDirectory(prefix="bench-fullscreen-")
        self.runtime = self._folder.name
        self._processes = Processes()
        width, height = self.size
        self.name = start_xvfb(self._processes, os.devnull, f"{width}x{height}x24")
        env = self.env()
        set_xft_dpi(env)
        self.x = xdisplay.Display(self.name)
        self.root = self.x.screen().root
        self.proc = self._processes.start([str(self.program)], os.devnull, env=env)
        self.window = self._wait_for_window()
        self.window.change_attributes(event_mask=X.StructureNotifyMask | X.KeyPressMask)
        self.x.damage_query_version()  # the server serves DAMAGE only to clients that asked
        self.damage_notify = (self.x.query_extension(damage.extname).first_event
                              + damage.DamageNotifyCode)
        self.window.damage_create(damage.DamageReportRawRectangles)
        # No window manager gives it the focus; F11 goes to the window with the focus.
        self.window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.f11 = self.x.keysym_to_keycode(XK.string_to_keysym("F11"))
        self.x.sync()
        self.full_screen = False
        self.events(SETTLE_S)
        return self

    def env(self):
        return drawing_env(self.name, self.runtime)

    def _wait_for_window(self):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            for child in self.root.query_tree().children:
                attributes = child.get_attributes()
                if attributes.map_state == X.IsViewable and child.get_wm_name() == CAPTION:
                    return child
            time.sleep(0.02)
        raise RuntimeError(f"{self.program.name} showed no window")

    def events(self, seconds):
        """The window's events for that long: (kind, server ms, full screen after it)."""
        seen = []
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            # Only reading takes events off the connection; pending_events() counts those read.
            if not self.x.pending_events() and not select.select([self.x], [], [], left)[0]:
                break
            event = self.x.next_event()
            if event.type == X.ConfigureNotify:
                self.full_screen = (event.width, event.height) == self.size
            elif event.type == X.KeyPress:
                seen.append(("key", unwrap_server_ms(event.time), self.full_screen))
            elif event.type == self.damage_notify:
                seen.append(("damage", unwrap_server_ms(event.timestamp), self.full_screen))
        return seen

    def press_f11(self):
        for kind in (X.KeyPress, X.KeyRelease):
            xtest.fake_input(self.x, kind, self.f11)
        self.x.sync()

    def __exit__(self, *exc):
        self.x.close()
        self._processes.end_all()
        self._folder.cleanup()


def first_frame_ms(events, entering):
    """From the F11 press to the first damage in the new state."""
    pressed = next(at for kind, at, _ in events if kind == "key")
    return next(at for kind, at, full in events
                if kind == "damage" and full == entering and at >= pressed) - pressed


def toggle_times(screen):
    """F11 into full screen and out again, TOGGLES times: the time to the first frame of each."""
    into, out = [], []
    for _ in range(TOGGLES):
        screen.press_f11()
        into.append(first_frame_ms(screen.events(SETTLE_S), True))
        screen.press_f11()
        out.append(first_frame_ms(screen.events(SETTLE_S), False))
    return into, out


def counting(screen, seconds):
    """The ticks on screen and the CPU of that many seconds of counting, as the window is now."""
    before = thread_totals(screen.proc.pid)
    events = screen.events(seconds)
    after = thread_totals(screen.proc.pid)
    ticks, last = [], None
    for kind, at, _ in events:
        if kind == "damage":
            if last is None or at - last >= TICK_GAP_MS:
                ticks.append(at)
            last = at
    figures = tick_figures(ticks)
    figures["cpu_per_60s_ms"] = (after["cpu_s"] - before["cpu_s"]) * 60_000 / seconds
    return figures


def run_once(program, size, seconds, full_screen):
    with Screen(size, program) as screen:
        toggles = toggle_times(screen) if full_screen else None
        if full_screen:
            screen.press_f11()
            screen.events(SETTLE_S)
        return counting(screen, seconds), toggles


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bin_dir", type=Path)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=40.0,
                        help="seconds of counting measured a run (the count lasts 60)")
    args = parser.parse_args()
    program = args.bin_dir / "peldoran"

    def log(text):
        print(text, file=sys.stderr, flush=True)

    rows = ["| figure | median (min–max) | target | |", "|---|---|---|---|"]
    missed = 0

    def row(figure, values, digits, target="—", met=None):
        nonlocal missed
        missed += met is False
        verdict = {True: "met", False: "**missed**", None: "—"}[met]
        rows.append(f"| {figure} | {spread(values, digits)[1]} | {target} | {verdict} |")

    for size in SCREENS:
        label = f"{size[0]} × {size[1]}"
        windowed, full, into, out = [], [], [], []
        for run in range(args.runs):
            log(f"{label}: run {run + 1} of {args.runs}")
            windowed.append(run_once(program, size, args.seconds, False)[0])
            figures, (run_into, run_out) = run_once(program, size, args.seconds, True)
            full.append(figures)
            into += run_into
            out += run_out
        row(f"{label}: F11 to the first full-screen frame, ms", into, 1,
            f"≤ {FIRST_FRAME_TARGET_MS} ms (every press)", max(into) <= FIRST_FRAME_TARGET_MS)
        row(f"{label}: F11 back to the first windowed frame, ms", out, 1)
        # The server's time stamps are whole milliseconds: "as good" is the runs' median within
        # one of the windowed runs' median.
        for key, figure in (("mean_interval_ms", "mean tick interval, ms"),
                            ("max_interval_error_ms", "worst tick interval error, ms"),
                            ("max_drift_ms", "worst drift from the schedule, ms")):
            windowed_median = spread([f[key] for f in windowed], 2)[0]
            full_median = spread([f[key] for f in full], 2)[0]
            row(f"{label}: {figure}, windowed", [f[key] for f in windowed], 2)
            off = full_median - windowed_median
            row(f"{label}: {figure}, full screen", [f[key] for f in full], 2,
                "median as windowed's, within 1 ms",
                abs(off) <= 1 if key == "mean_interval_ms" else off <= 1)
        # One tick a second: a tick's share of the CPU is the timer, the new text laid out, the
        # repaint and its flush, with the little the event loop does in between.
        for name, runs in (("windowed", windowed), ("full screen", full)):
            row(f"{label}: a tick's CPU time (its repaint included), {name}, ms",
                [f["cpu_per_60s_ms"] / 60 for f in runs], 2)
        cpu_windowed = [f["cpu_per_60s_ms"] for f in windowed]
        cpu_full = [f["cpu_per_60s_ms"] for f in full]
        row(f"{label}: CPU per 60 s counting, windowed, ms", cpu_windowed, 1)
        ratio = spread(cpu_full, 3)[0] / spread(cpu_windowed, 3)[0]
        row(f"{label}: CPU per 60 s counting, full screen, ms (× {ratio:.2f} windowed)", cpu_full,
            1, f"≤ {CPU_RATIO_TARGET:g} × windowed" if size == SCREENS[-1] else "—",
            ratio <= CPU_RATIO_TARGET if size == SCREENS[-1] else None)

    print(f"Full screen, {args.runs} runs of each, {args.seconds:g} s of counting a run; "
          f"{machine()}\n")
    print("\n".join(rows))
    print(f"\n{missed} target(s) missed." if missed else "\nEvery target met.")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
