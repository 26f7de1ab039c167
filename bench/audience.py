#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Measures the audience view from outside: F5 to its first frame, its ticks beside the operator
window's, the CPU with it open.

    audience.py BUILD_DIR BIN_DIR [--runs N] [--seconds S] [--presses P]

A fixed timer (peldoran, counting from 60 as it opens) runs on an Xvfb of two monitors side by
side, each of the size measured (1920 × 1080, 3840 × 2160) at 96 dpi, set with xrandr
--setmonitor beside the server's own monitor of the whole screen, without a window manager or
sound server. The operator window opens on the left monitor; F5, pressed through XTest, opens the
view on the right one. Every time is the X server's own, on its CLOCK_MONOTONIC: the F5 key
press's time stamp, and those of the damage the drawing made on the root window, told apart by
the monitor it lies on. The first frame is the latest damage on the right monitor when a row of
its pixels through the middle first shows the count's face and digits (red and blue). A window's
tick is its first damage after a pause; each of the operator window's ticks is set beside the
view's nearest. The CPU time is summed over every thread of the program, from /proc.

The floor, in the same runs: bench/floor with --audience (its window on the left monitor, a bare
label of the same number, face and colours, its digits as large as fit, full screen on the right)
and --warnings (the alert only from 9 to 0, as peldoran's, so neither sounds while measured).
Beside them peldoran and the floor windowed alone. The sessions of a run alternate, so that drift
of the machine hits each alike. Prints a Markdown table.
"""

import argparse
import os
import select
import signal
import subprocess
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
                   unwrap_server_ms)
from harness.processes import Processes  # noqa: E402  (bench puts the harness on the path)
from harness.xserver import DPI, set_xft_dpi, start_xvfb  # noqa: E402

MONITORS = ((1920, 1080), (3840, 2160))
CAPTION = "TELVUNIK"
VIEW_TITLE_END = "İzleyici ekranı"
# The count display's face and digits, as 32-bit pixels of the server's image (blue, green, red).
FACE, DIGITS = b"\x00\x00\xff", b"\xff\x00\x00"
FIRST_FRAME_TARGET_MS = 100
APART_TARGET_MS = 17  # one frame at 60 Hz
CPU_RATIO_TARGET = 1.05
OPEN_WAIT_S = 2.0  # for the view to map and draw after F5
SETTLE_S = 1.5  # after a press, for the windows to have drawn and the next tick to pass


def busy_times():
    """The whole machine's CPU time so far, and the part of it not idle (idle and iowait aside)."""
    fields = [int(v) for v in Path("/proc/stat").read_text().split("\n", 1)[0].split()[1:8]]
    return sum(fields), sum(fields) - fields[3] - fields[4]


def monitor_arguments(name, left, size):
    width, height = size
    width_mm, height_mm = (round(pixels * 25.4 / DPI) for pixels in size)
    return ["--setmonitor", name, f"{width}/{width_mm}x{height}/{height_mm}+{left}+0", "none"]


class Screens:
    """An Xvfb of two monitors of the given size side by side, one program on it, and a connection
    that sees every damage on the root window and the key presses of the program's window."""

    def __init__(self, size, command):
        self.size = size
        self.command = command

    def __enter__(self):
        self._folder = tempfile.TemporaryDirectory(prefix="bench-audience-")
        self.runtime = self._folder.name
        self._processes = Processes()
        width, height = self.size
        self.name = start_xvfb(self._processes, os.devnull, f"{2 * width}x{height}x24")
        env = self.env()
        set_xft_dpi(env)
        for number, name in enumerate(("LEFT", "RIGHT")):
            subprocess.run(["xrandr", *monitor_arguments(name, number * width, self.size)],
                           check=True, env=env)
        self.x = xdisplay.Display(self.name)
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.damage_query_version()  # the server serves DAMAGE only to clients that asked
        self.damage_notify = (self.x.query_extension(damage.extname).first_event
                              + damage.DamageNotifyCode)
        # The root's damage holds every window's drawing: nothing drawn before a new window is
        # found can be missed.
        self.root.damage_create(damage.DamageReportRawRectangles)
        self.proc = self._processes.start(self.command, os.devnull, env=env)
        self.window = self._wait_for_window()
        self.window.change_attributes(event_mask=X.KeyPressMask)
        self.f5 = self.x.keysym_to_keycode(XK.string_to_keysym("F5"))
        self.x.sync()
        self.mapped = []  # top-levels mapped since the last look, other than the window
        self.events(SETTLE_S)
        return self

    def env(self):
        return drawing_env(self.name, self.runtime)

    def _wait_for_window(self):
        """The program's window on the left monitor (the floor's is named for the program)."""
        names = (CAPTION, Path(self.command[0]).name)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            for child in self.root.query_tree().children:
                attributes = child.get_attributes()
                if (attributes.map_state == X.IsViewable and self.title(child) in names
                        and child.get_geometry().x < self.size[0]):
                    return child
            time.sleep(0.02)
        raise RuntimeError(f"{self.command[0]} showed no window")

    def side(self, area):
        return "view" if area.x >= self.size[0] else "operator"

    def events(self, seconds, until=None):
        """Events for that long, or until until(seen) is true: (kind, server ms, side)."""
        seen = []
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0 and not (until and until(seen)):
            # Only reading takes events off the connection; pending_events() counts those read.
            if not self.x.pending_events() and not select.select([self.x], [], [], left)[0]:
                break
            self._take(self.x.next_event(), seen)
        return seen

    def queued(self):
        """The events already read off the connection, as events() gives them."""
        seen = []
        while self.x.pending_events():
            self._take(self.x.next_event(), seen)
        return seen

    def _take(self, event, seen):
        if event.type == X.MapNotify and event.window != self.window:
            self.mapped.append(event.window)
        elif event.type == X.KeyPress:
            seen.append(("key", unwrap_server_ms(event.time), None))
        elif event.type == self.damage_notify:
            seen.append(("damage", unwrap_server_ms(event.timestamp), self.side(event.area)))

    def view_shows_count(self):
        """Whether a row through the middle of the right monitor shows the face and the digits."""
        width, height = self.size
        row = self.root.get_image(width, height // 2, width, 1, X.ZPixmap, 0xFFFFFFFF).data
        pixels = {bytes(row[i:i + 3]) for i in range(0, len(row), 4)}
        return FACE in pixels and DIGITS in pixels

    def press_f5(self):
        """F5 on the operator window, whichever window had the focus (the view may take it)."""
        self.window.set_input_focus(X.RevertToParent, X.CurrentTime)
        for kind in (X.KeyPress, X.KeyRelease):
            xtest.fake_input(self.x, kind, self.f5)
        self.x.sync()

    def title(self, window):
        """The window's title as Qt sets it, in UTF-8."""
        name = window.get_full_property(self.x.intern_atom("_NET_WM_NAME"),
                                        self.x.intern_atom("UTF8_STRING"))
        return name.value.decode() if name else None

    def view_title(self):
        return next(filter(None, map(self.title, self.mapped)), None)

    def __exit__(self, *exc):
        self.x.close()
        self._processes.end_all()
        self._folder.cleanup()


def open_view(screens):
    """F5 on the operator window, then the time from its press to the view's first frame
    showing the count."""
    screens.mapped = []
    screens.press_f5()
    seen = []  # every event since the press
    shown = False

    def look(batch):
        nonlocal shown
        seen.extend(batch)
        drawn_on_view = any(kind == "damage" and side == "view" for kind, _, side in batch)
        batch.clear()
        if drawn_on_view and screens.view_shows_count():
            # What the read saw was drawn by the damage reported before its reply at the latest.
            seen.extend(screens.queued())
            shown = True
        return shown

    screens.events(OPEN_WAIT_S, until=look)
    title = screens.view_title()
    if not title or not title.endswith(VIEW_TITLE_END):
        raise RuntimeError(f"F5 opened no audience view (a new window's title: {title!r})")
    if not shown:
        raise RuntimeError(f"the audience view showed no count within {OPEN_WAIT_S:g} s")
    pressed = next(at for kind, at, _ in seen if kind == "key")
    last = max(at for kind, at, side in seen if kind == "damage" and side == "view")
    return last - pressed, title


def ticks_of(events):
    """Each window's ticks: its first damage after a pause, in server ms."""
    ticks = {"operator": [], "view": []}
    last = {}
    for kind, at, side in events:
        if kind != "damage":
            continue
        if side not in last or at - last[side] >= TICK_GAP_MS:
            ticks[side].append(at)
        last[side] = at
    return ticks


def apart(ticks):
    """Each operator tick beside the view's nearest: the worst distance, the ticks paired, and
    those of the operator window the view had no change for within half a second."""
    distances, unmatched = [], 0
    for at in ticks["operator"]:
        nearest = min(ticks["view"], key=lambda v: abs(v - at), default=None)
        if nearest is None or abs(nearest - at) >= TICK_GAP_MS:
            unmatched += 1
        else:
            distances.append(nearest - at)
    return {"worst_ms": max(map(abs, distances), default=float("nan")),
            "paired": len(distances), "unmatched": unmatched,
            "latest_ms": max(distances, default=float("nan")),
            "earliest_ms": min(distances, default=float("nan"))}


def counting(screens, seconds):
    """The two windows' ticks and the program's CPU over that many seconds of counting."""
    before = thread_totals(screens.proc.pid)
    events = screens.events(seconds)
    after = thread_totals(screens.proc.pid)
    return {**apart(ticks_of(events)),
            "cpu_per_60s_ms": (after["cpu_s"] - before["cpu_s"]) * 60_000 / seconds}


def view_session(program, size, seconds, presses):
    """peldoran: F5 to open and again to close, `presses` times, then open for the counting."""
    with Screens(size, [str(program)]) as screens:
        first_frames = []
        for _ in range(presses):
            ms, title = open_view(screens)
            first_frames.append(ms)
            screens.events(SETTLE_S)
            screens.press_f5()
            screens.events(SETTLE_S)
        open_view(screens)
        screens.events(SETTLE_S)
        return {**counting(screens, seconds), "first_frames": first_frames, "title": title}


def plain_session(command, size, seconds):
    with Screens(size, command) as screens:
        return counting(screens, seconds)


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", type=Path, help="the Release build folder: the floor")
    parser.add_argument("bin_dir", type=Path, help="where the programs are installed")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=40.0,
                        help="seconds of counting measured a session (the count lasts 60)")
    parser.add_argument("--presses", type=int, default=5,
                        help="F5 presses that open the view a run, each followed by one closing it")
    parser.add_argument("--floor-only", action="store_true",
                        help="only the floor's sessions, as where no program has the view")
    args = parser.parse_args()
    program = args.bin_dir / "peldoran"
    floor = str(args.build / "bench/floor")

    def log(text):
        print(f"[{time.strftime('%H:%M:%S')}] {text}", file=sys.stderr, flush=True)

    rows = ["| figure | median (min–max) | target | |", "|---|---|---|---|"]
    missed = 0

    def row(figure, values, digits, target="—", met=None):
        nonlocal missed
        missed += met is False
        verdict = {True: "met", False: "**missed**", None: "—"}[met]
        rows.append(f"| {figure} | {spread(values, digits)[1]} | {target} | {verdict} |")

    load = os.getloadavg()
    total_before, busy_before = busy_times()
    titles = set()
    for size in MONITORS:
        label = f"{size[0]} × {size[1]}"
        cpu_measured = size == MONITORS[-1]
        sessions = {"view": [], "floor": [], "alone": [], "floor alone": []}
        for run in range(args.runs):
            log(f"{label}: run {run + 1} of {args.runs}")
            if not args.floor_only:
                sessions["view"].append(view_session(program, size, args.seconds, args.presses))
                titles.add(sessions["view"][-1]["title"])
            sessions["floor"].append(plain_session([floor, "--audience", "--warnings"], size,
                                                   args.seconds))
            if cpu_measured:
                if not args.floor_only:
                    sessions["alone"].append(plain_session([str(program)], size, args.seconds))
                sessions["floor alone"].append(plain_session([floor, "--warnings"], size,
                                                             args.seconds))
        view, floors = sessions["view"], sessions["floor"]
        if view:
            first = [ms for s in view for ms in s["first_frames"]]
            row(f"{label}: F5 to the audience view's first frame, ms", first, 1,
                f"≤ {FIRST_FRAME_TARGET_MS} ms (every press)", max(first) <= FIRST_FRAME_TARGET_MS)
            # The first press of a program's life also makes the view's native window.
            row(f"{label}: the same, the first press of a run, ms",
                [s["first_frames"][0] for s in view], 1)
            row(f"{label}: the same, the later presses, ms",
                [ms for s in view for ms in s["first_frames"][1:]], 1)
            worst = [s["worst_ms"] for s in view]
            row(f"{label}: operator window's tick to the view's, worst \\|apart\\| of a run, ms",
                worst, 1, f"≤ {APART_TARGET_MS} ms (every tick)",
                max(worst) <= APART_TARGET_MS and not any(s["unmatched"] for s in view))
            row(f"{label}: the view's tick less the operator window's, latest of a run, ms",
                [s["latest_ms"] for s in view], 1)
            row(f"{label}: the view's tick less the operator window's, earliest of a run, ms",
                [s["earliest_ms"] for s in view], 1)
            row(f"{label}: operator window's ticks with no view tick within "
                f"{TICK_GAP_MS} ms, of a run", [s["unmatched"] for s in view], 0)
            row(f"{label}: operator window's ticks paired with the view's, of a run",
                [s["paired"] for s in view], 0)
        row(f"{label}: floor's window tick to its label's, worst \\|apart\\| of a run, ms",
            [s["worst_ms"] for s in floors], 1)
        if not cpu_measured:
            continue
        floor_cpu = [s["cpu_per_60s_ms"] for s in floors]
        if view:
            view_cpu = [s["cpu_per_60s_ms"] for s in view]
            ratio = spread(view_cpu, 3)[0] / spread(floor_cpu, 3)[0]
            row(f"{label}: CPU per 60 s counting, the view open, ms (× {ratio:.2f} the floor)",
                view_cpu, 1, f"≤ {CPU_RATIO_TARGET:g} × the floor",
                ratio <= CPU_RATIO_TARGET)
        row(f"{label}: CPU per 60 s counting, the floor: its window and the full-screen label, ms",
            floor_cpu, 1)
        if view:
            alone = [s["cpu_per_60s_ms"] for s in sessions["alone"]]
            ratio = spread(view_cpu, 3)[0] / spread(alone, 3)[0]
            row(f"{label}: CPU per 60 s counting, peldoran windowed alone, ms (the view open: "
                f"× {ratio:.2f})", alone, 1)
        row(f"{label}: CPU per 60 s counting, the floor windowed alone, ms",
            [s["cpu_per_60s_ms"] for s in sessions["floor alone"]], 1)

    cores = ",".join(str(c) for c in sorted(os.sched_getaffinity(0)))
    total_after, busy_after = busy_times()
    busy = 100 * (busy_after - busy_before) / max(1, total_after - total_before)
    print(f"The audience view, {args.runs} runs of each session, {args.seconds:g} s of counting "
          f"a session, {args.presses} presses of F5 into the view a run; {machine()}; cores "
          f"{cores}; load average at the start {load[0]:.1f}, at the end "
          f"{os.getloadavg()[0]:.1f}; the machine's cores {busy:.0f} % busy over the run.\n")
    if titles:
        print(f"The view's title: {', '.join(sorted(titles))}.\n")
    print("\n".join(rows))
    print(f"\n{missed} target(s) missed." if missed else "\nEvery target met.")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
