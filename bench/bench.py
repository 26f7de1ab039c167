#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Measures the timers from outside, on their own X servers, beside the bare Qt floor.

Every program runs on a fresh Xvfb at 96 dpi, beside a sound server as Debian configures it
whose one output, a null sink, is recorded. Start-up is the time from exec to the first frame the
window settles on, seen through the DAMAGE extension. Ticks are timed by the X server itself: the
time stamps of the damage each count change makes. Each alert's delay is from its count's change
on screen to its sound's onset in the recording, both on CLOCK_MONOTONIC. CPU time and context
switches come from /proc, summed over every thread. Prints two Markdown tables, ours beside the
floor, medians with min-max, and whether each target is met.
"""

import argparse
import collections
import json
import os
import platform
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))  # the harness package

from harness.processes import Processes  # noqa: E402
from harness.sound import SoundServer  # noqa: E402
from harness.xserver import set_xft_dpi, start_xvfb  # noqa: E402

TICKS = 60  # intervals measured: 61 consecutive ticks
TWIPS_PER_PIXEL = 15
TICK_GAP_MS = 500  # frames closer than this to the one before belong to the same tick
ALERT_TARGET_MS = 50  # from the count's change on screen to its sound

# What a complete first frame shows, beyond the window's own background (#EFEFEF) and the default
# text colour: the floor its digits; a fixed timer the count display's red, its blue digits, the
# title's and the buttons' faces; velborin every face of its window.
COMPLETE_FRAME = {
    "floor": "EFEFEF,000000",
    "peldoran": "EFEFEF,FF0000,0000FF,FFFFC0,00FFFF,000000",
    "velborin": "EFEFEF,000000,FF8000,C0FFC0,C0FFFF,FFE0C0,8080FF,FFC0FF,FFC080,404000,00FF00,"
                "FF0000,FFFF00",
}

# Where velborin's controls sit (twips, from its window table): the duration box and the
# visible start button.
VELBORIN_BOX = (1560, 5760, 2055, 495)
VELBORIN_START = (720, 6480, 1215, 615)


def centre(rect):
    left, top, width, height = rect
    return ((left + width // 2) // TWIPS_PER_PIXEL, (top + height // 2) // TWIPS_PER_PIXEL)


class RecordedSound:
    """A private sound server (harness.sound) in a folder of its own, for one display or more;
    with recorded=False its null sink runs without a recorder."""

    def __init__(self, recorded=True):
        self._recorded = recorded
        self._processes = Processes()
        self._recorders = []

    def __enter__(self):
        self.folder = tempfile.mkdtemp(prefix="bench-sound-")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "PULSE_SERVER")}
        # Nothing of the user's own session: not its bus, not its runtime folder.
        env.update(XDG_RUNTIME_DIR=self.folder, HOME=self.folder,
                   DBUS_SESSION_BUS_ADDRESS="disabled:")
        self.server = SoundServer(self._processes, env, self.folder)
        try:
            self.server.start()
            if not self._recorded:
                self.server.release_sink()
        except BaseException:
            self.__exit__()
            raise
        return self

    def env(self):
        return self.server.client_env()

    def record(self):
        recorder = self.server.record()
        self._recorders.append(recorder)
        return recorder

    def sink_latency_ms(self):
        return self.server.sink_latency_ms()

    def __exit__(self, *exc):
        for recorder in self._recorders:
            recorder.stop()
        self._processes.end_all()
        shutil.rmtree(self.folder, ignore_errors=True)


class Xvfb:
    """A display of its own (harness.xserver); its programs play their sounds through the given
    sound server."""

    def __init__(self, sound=None):
        self.name = None
        self.runtime = None
        self.sound = sound
        self._processes = Processes()

    def __enter__(self):
        self.name = start_xvfb(self._processes, os.devnull, "1280x1024x24")
        self.runtime = tempfile.mkdtemp(prefix="bench-runtime-")
        set_xft_dpi(self.env())
        return self

    def env(self, desktop=None):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "GTK_", "GDK_", "DESKTOP_SESSION"))}
        # No session bus: without this, GLib would start one through the display (dbus-launch
        # --autolaunch) and leave it running after the display has gone.
        env.update(DISPLAY=self.name, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=self.runtime,
                   DBUS_SESSION_BUS_ADDRESS="disabled:")
        env.pop("PULSE_SERVER", None)
        if self.sound:
            env.update(self.sound.env())
        if desktop:
            env["XDG_CURRENT_DESKTOP"] = desktop
        return env

    def __exit__(self, *exc):
        self._processes.end_all()
        shutil.rmtree(self.runtime, ignore_errors=True)


def end(proc):
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=3)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def drop_page_cache():
    os.sync()
    with open("/proc/sys/vm/drop_caches", "w") as knob:
        knob.write("3\n")


def can_drop_page_cache():
    try:
        drop_page_cache()
        return True
    except OSError:
        return False


# --- start-up and memory -------------------------------------------------------------------------

def startup_once(tools, sound, name, command, desktop=None, cold=False):
    with Xvfb(sound) as display:
        if desktop:
            # The first GTK client of a display loads GL (Mesa, LLVM) to pick its visuals and
            # leaves them on the root window for every later one; on a desktop that happened at
            # login, so one discarded run does it here.
            subprocess.run([tools["framewatch"], "--", tools["floor"]], env=display.env(desktop),
                           capture_output=True, timeout=30)
        if cold:
            drop_page_cache()
        out = subprocess.run([tools["framewatch"], "--expect", COMPLETE_FRAME[name], "--",
                              *command], env=display.env(desktop), capture_output=True, text=True,
                             timeout=30)
    if out.returncode != 0:
        raise RuntimeError(f"framewatch {command}: {out.stderr.strip()}")
    words = out.stdout.split()
    values = dict(zip(words[0::2], words[1::2]))
    return {"startup_ms": float(values["frame"]), "rss_kb": int(values["rss"]),
            "pss_kb": int(values["pss"]), "cpu_ms": float(values["cpu"])}


def startups(tools, sound, programs, runs, desktop=None, cold=False):
    """Interleaves the programs run by run, so that drift of the machine hits all alike."""
    results = {name: [] for name in programs}
    for _ in range(runs):
        for name, command in programs.items():
            results[name].append(startup_once(tools, sound, name, command, desktop, cold))
    return results


# --- ticks, CPU and context switches -------------------------------------------------------------

def thread_totals(pid):
    """CPU seconds and context switches of every thread of the process, now."""
    cpu_ns = 0
    voluntary = 0
    involuntary = 0
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            cpu_ns += int((task / "schedstat").read_text().split()[0])
            for line in (task / "status").read_text().splitlines():
                if line.startswith("voluntary_ctxt_switches:"):
                    voluntary += int(line.split()[1])
                elif line.startswith("nonvoluntary_ctxt_switches:"):
                    involuntary += int(line.split()[1])
        except (FileNotFoundError, ProcessLookupError):
            continue  # a thread that ended while being read
    return {"cpu_s": cpu_ns / 1e9, "voluntary": voluntary, "involuntary": involuntary}


def difference(after, before, seconds):
    scale = 60.0 / seconds
    return {key: (after[key] - before[key]) * scale for key in after}


class FrameTicks:
    """A program run under the frame watcher, which reports every frame its window shows. The
    first change after a pause starts a tick: the count's change on screen, at the X server's
    time stamp of its damage. The program's threads are sampled as each tick is seen."""

    def __init__(self, tools, display, name, command, seconds):
        self.proc = subprocess.Popen(
            [tools["framewatch"], "--follow", str(int(seconds * 1000)), "--expect",
             COMPLETE_FRAME[name], "--", *command], env=display.env(), stdout=subprocess.PIPE,
            text=True)
        words = self.proc.stdout.readline().split()
        if words[:1] != ["pid"]:
            raise RuntimeError(f"the frame watcher did not start {command}")
        self.pid = int(words[1])
        self.ticks = []  # (monotonic ms, thread totals)
        self.summary = {}
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        last = None
        for line in self.proc.stdout:
            words = line.split()
            if words[:1] == ["change"] and int(words[3]) != 0:
                at = unwrap_server_ms(int(words[3]))
                if last is None or at - last >= TICK_GAP_MS:
                    self.ticks.append((at, thread_totals(self.pid)))
                last = at
            elif words[:1] == ["frame"]:
                self.summary = dict(zip(words[0::2], words[1::2]))

    def wait(self, timeout):
        self.proc.wait(timeout=timeout)
        self.thread.join()
        if not self.summary:
            raise RuntimeError("the frame watcher saw no complete frame")


def drawing_env(display, runtime):
    """A program's environment where what is measured is its drawing: no session bus, no sound."""
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("QT_", "XDG_", "GTK_", "GDK_", "DESKTOP_SESSION", "PULSE"))}
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
               DBUS_SESSION_BUS_ADDRESS="disabled:",
               PULSE_SERVER=f"unix:{runtime}/none", ALSA_CONFIG_PATH=os.devnull)
    return env


def unwrap_server_ms(server_ms):
    """The X server's 32-bit milliseconds of CLOCK_MONOTONIC, whole again."""
    now_ms = time.monotonic() * 1000
    return server_ms + round((now_ms - server_ms) / 2 ** 32) * 2 ** 32


def tick_sounds(ticks, sound_times):
    """Each sound beside the tick it belongs to, the nearest; the delay from the count's change
    on screen to the sound's onset, in ms, per tick that sounded (a sound could come first)."""
    heard = {}
    for at in sound_times:
        index = min(range(len(ticks)), key=lambda i: abs(at * 1000 - ticks[i][0]))
        heard.setdefault(index, []).append(at * 1000 - ticks[index][0])
    return heard


def alert_figures(heard, first_tick, count):
    """Delays of the `count` ticks from `first_tick` on, which should each have had one sound."""
    wanted = range(first_tick, first_tick + count)
    delays = [heard[i][0] for i in wanted if i in heard]
    return {"median_ms": statistics.median(delays), "worst_ms": max(abs(d) for d in delays),
            "earliest_ms": min(delays), "latest_ms": max(delays),
            "first_ms": heard[first_tick][0] if first_tick in heard else float("nan"),
            "heard": sum(len(heard.get(i, [])) == 1 for i in wanted),
            "doubled": sum(len(heard.get(i, [])) > 1 for i in wanted), "ticks": count,
            "stray": sum(len(v) for i, v in heard.items() if i not in wanted)}


def tick_figures(server_ms):
    first = server_ms[0]
    intervals = [b - a for a, b in zip(server_ms, server_ms[1:])]
    drifts = [t - (first + 1000 * k) for k, t in enumerate(server_ms)]
    return {"mean_interval_ms": statistics.fmean(intervals),
            "max_interval_error_ms": max(abs(i - 1000) for i in intervals),
            "intervals_off_2ms": sum(abs(i - 1000) > 2 for i in intervals),
            "max_drift_ms": max(abs(d) for d in drifts)}


def cores():
    """The cores the benchmark may run on: all of them, or those it was pinned to (taskset), which
    the busy processes are to fill."""
    return len(os.sched_getaffinity(0))


def cpu_times():
    """The machine's CPU time so far: all of it and the part stolen by the host (a VM's vCPUs)."""
    fields = [int(v) for v in Path("/proc/stat").read_text().split("\n", 1)[0].split()[1:]]
    return sum(fields[:8]), fields[7]


def start_velborin_at_zero(display, pid):
    env = display.env()
    window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(pid), "--name",
                             "^VELBORIN$"], env=env, capture_output=True, text=True,
                            timeout=20).stdout.split()[0]
    box_x, box_y = centre(VELBORIN_BOX)
    start_x, start_y = centre(VELBORIN_START)
    subprocess.run(["xdotool", "mousemove", "--sync", "--window", window, str(box_x), str(box_y),
                    "click", "1", "sleep", "0.2", "type", "0"], env=env, check=True)
    subprocess.run(["xdotool", "sleep", "0.2", "mousemove", "--sync", "--window", window,
                    str(start_x), str(start_y), "click", "1"], env=env, check=True)


# A program counting on its own display, whose sound server's output is recorded.
Counting = collections.namedtuple("Counting", "display sound recording watch")


def tick_session(tools, busy):
    """One minute of ticks of velborin (from 0: an alert every tick) and of the floor, each on
    its own display with its own recorded sound server; when the machine is not loaded, also
    peldoran counting from 60 (its alerts on 9..0) and the two idle windows (velborin unstarted,
    the floor with its timer off)."""
    loaders = []
    if busy:
        loaders = [subprocess.Popen(["/bin/sh", "-c", "while :; do :; done"])
                   for _ in range(cores())]
    opened = []
    procs = []
    try:
        def enter(thing):
            opened.append(thing)
            return thing.__enter__()

        def recorded_display():
            sound = enter(RecordedSound())
            return Counting(enter(Xvfb(sound)), sound, sound.record(), None)

        def counting(name, setting, seconds):
            watch = FrameTicks(tools, setting.display, name, [tools[name]], seconds)
            procs.append(watch.proc)
            return setting._replace(watch=watch)

        def idle(display, command):
            proc = subprocess.Popen(command, env=display.env(), stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            procs.append(proc)
            return proc

        # Every server and display is up before the first program starts, so that they all start
        # together. Each counting program gets (TICKS + 5) s: a second to start and velborin's
        # start button pressed, and the 61 ticks measured.
        counted = ["floor", "velborin"] if busy else ["floor", "velborin", "peldoran"]
        settings = {name: recorded_display() for name in counted}
        idle_displays = []
        if not busy:
            idle_sound = enter(RecordedSound(recorded=False))
            idle_displays = [enter(Xvfb(idle_sound)), enter(Xvfb(idle_sound))]
        session_s = TICKS + 5
        runs = {name: counting(name, settings[name], session_s) for name in counted}
        quiet = {}
        if not busy:
            quiet = {"peldoran counting": runs["peldoran"].watch,
                     "floor idle": idle(idle_displays[0], [tools["floor"], "--idle"]),
                     "velborin unstarted": idle(idle_displays[1], [tools["velborin"]])}
        launched = time.monotonic()
        load = os.getloadavg()[0]
        total_before, steal_before = cpu_times()
        # From just after start-up: peldoran's sixty ticks, the idle windows' first minute.
        time.sleep(max(0.0, launched + 0.5 - time.monotonic()))
        quiet_before = {name: (time.monotonic(), thread_totals(p.pid)) for name, p in quiet.items()}
        start_velborin_at_zero(runs["velborin"].display, runs["velborin"].watch.pid)
        sink_latency = {name: run.sound.sink_latency_ms() for name, run in runs.items()}
        time.sleep(max(0.0, launched + 60.5 - time.monotonic()))
        result = {name: difference(thread_totals(quiet[name].pid), before, time.monotonic() - t0)
                  for name, (t0, before) in quiet_before.items()}
        total_after, steal_after = cpu_times()
        result["machine"] = {"load": load, "steal_percent": 100.0 * (steal_after - steal_before)
                             / max(1, total_after - total_before)}
        for name, run in runs.items():
            run.watch.wait(timeout=session_s + 20)
            ticks = run.watch.ticks
            heard = tick_sounds(ticks, run.recording.onsets())
            if not heard:
                raise RuntimeError(f"{name}: not one sound in the recording")
            if name == "peldoran":  # its last ten ticks, 9 to 0, are the warnings
                result[name + " alerts"] = alert_figures(heard, len(ticks) - 10, 10)
                continue
            first = min(heard)
            if len(ticks) < first + TICKS + 1:
                raise RuntimeError(f"{name}: {len(ticks) - first} ticks, not {TICKS + 1}")
            (t0, before), (t1, after) = ticks[first], ticks[first + TICKS]
            result[name] = {**tick_figures([t for t, _ in ticks[first:first + TICKS + 1]]),
                            **difference(after, before, (t1 - t0) / 1000)}
            result[name + " alerts"] = alert_figures(heard, first, TICKS + 1)
        for name, latency in sink_latency.items():
            result[name + " alerts"]["sink_latency_ms"] = latency
        return result
    finally:
        for proc in procs:
            end(proc)
        for thing in reversed(opened):
            thing.__exit__(None, None, None)
        for loader in loaders:
            loader.kill()
            loader.wait()


# --- conversions ---------------------------------------------------------------------------------

def conversions(tools, repetitions):
    out = subprocess.run([tools["conversions"], "--benchmark_format=json",
                          f"--benchmark_repetitions={repetitions}", "--benchmark_min_time=0.2"],
                         capture_output=True, text=True, check=True)
    runs = {}
    for run in json.loads(out.stdout)["benchmarks"]:
        if run.get("run_type") != "iteration":
            continue
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[run["time_unit"]]
        runs.setdefault(run["run_name"], []).append(run["real_time"] * scale)
    return runs


# --- the table -----------------------------------------------------------------------------------

def spread(values, digits):
    values = sorted(values)
    med = statistics.median(values)
    return med, f"{med:.{digits}f} ({values[0]:.{digits}f}–{values[-1]:.{digits}f})"


class Table:
    def __init__(self):
        self.rows = []
        self.missed = 0

    def pair(self, figure, ours, floor, digits, limit_ratio):
        ours_med, ours_text = spread(ours, digits)
        floor_med, floor_text = spread(floor, digits)
        if floor_med:
            ratio = f"{ours_med / floor_med:.2f}"
            met = ours_med <= limit_ratio * floor_med
        else:  # nothing to scale: ours may cost no more than the floor's nothing
            ratio = "—"
            met = ours_med <= 0
        self._add(figure, ours_text, floor_text, ratio, f"≤ {limit_ratio:g} × floor", met)

    def alone(self, figure, ours, digits, limit, unit, floor=None):
        """A target of its own, met when every run meets it; the floor only for comparison."""
        ours_med, ours_text = spread(ours, digits)
        floor_text, ratio = "—", "—"
        if floor:
            floor_med, floor_text = spread(floor, digits)
            ratio = f"{ours_med / floor_med:.2f}" if floor_med else "—"
        self._add(figure, ours_text, floor_text, ratio, f"≤ {limit:g} {unit} (every run)",
                  max(ours) <= limit)

    def note(self, figure, ours, floor, digits):
        ours_med, ours_text = spread(ours, digits)
        floor_med, floor_text = spread(floor, digits)
        ratio = f"{ours_med / floor_med:.2f}" if floor_med else "—"
        self._add(figure, ours_text, floor_text, ratio, "—", None)

    def alerts(self, figure, ours, floor, name):
        """The worst |delay| from a count's change to its sound, one figure a session; met when
        every tick that should sound had one sound within the target, in every session."""
        ours_med, ours_text = spread([r["worst_ms"] for r in ours], 1)
        floor_med, floor_text = spread([r["worst_ms"] for r in floor], 1)
        one, extra = alerts_heard(ours, name)
        if one < ours[0]["ticks"] or extra:
            ours_text += f"; {one} of {ours[0]['ticks']} ticks with one sound" + (
                f", {extra} doubled or stray" if extra else "")
        ratio = f"{ours_med / floor_med:.2f}" if floor_med else "—"
        self._add(figure, ours_text, floor_text, ratio,
                  f"one sound a tick, ≤ {ALERT_TARGET_MS} ms from its count (every tick)",
                  alerts_met(ours, name))

    def _add(self, figure, ours, floor, ratio, target, met):
        if met is False:
            self.missed += 1
        verdict = {True: "met", False: "**missed**", None: "—"}[met]
        self.rows.append(f"| {figure} | {ours} | {floor} | {ratio} | {target} | {verdict} |")

    def render(self):
        head = ["| figure | ours: median (min–max) | floor: median (min–max) | ours/floor | target | |",
                "|---|---|---|---|---|---|"]
        return "\n".join(head + self.rows)


def alerts_heard(runs, name):
    """The fewest ticks with one sound in any session, and the sounds doubled on a tick or
    (peldoran, which warns only on 9 to 0) on a tick that should have had none."""
    one = min(r["heard"] for r in runs)
    extra = sum(r["doubled"] for r in runs) + (sum(r["stray"] for r in runs)
                                                 if name == "peldoran" else 0)
    return one, extra


def alerts_met(runs, name):
    """One sound on every tick that should sound, none elsewhere, each within the target of its
    count's change, in every session."""
    one, extra = alerts_heard(runs, name)
    return (one == runs[0]["ticks"] and not extra
            and all(r["worst_ms"] <= ALERT_TARGET_MS for r in runs))


def alert_table(ticks, busy_ticks):
    """The delay from each count's change on screen to its sound, per program and session, in
    detail: the main table holds the worst of each and the verdict."""
    rows = ["| program, ticks with an alert | ticks with one sound | median, ms | "
            "worst \\|delay\\|, ms | first alert, ms | every tick, ms |",
            "|---|---|---|---|---|---|"]
    cases = [("peldoran", "60 to 0: 9 to 0; first: 9", ticks),
             ("velborin", f"from 0: every tick, {TICKS + 1}; first: −1", ticks),
             ("floor", f"every tick, {TICKS + 1}; first: 59", ticks),
             ("velborin", "every core busy", busy_ticks),
             ("floor", "every core busy", busy_ticks)]
    for name, label, sessions in cases:
        runs = [s[name + " alerts"] for s in sessions]
        one, extra = alerts_heard(runs, name)
        heard = f"{one} of {runs[0]['ticks']} (fewest)" + (f"; {extra} doubled or stray"
                                                            if extra else "")
        cells = [spread([r[key] for r in runs], 1)[1]
                 for key in ("median_ms", "worst_ms", "first_ms")]
        cells.append(f"{min(r['earliest_ms'] for r in runs):.1f} to "
                     f"{max(r['latest_ms'] for r in runs):.1f}")
        rows.append(f"| {name} ({label}) | {heard} | {' | '.join(cells)} |")
    latency = spread([r["sink_latency_ms"] for s in ticks + busy_ticks for k, r in s.items()
                      if k.endswith(" alerts")], 1)[1]
    return "\n".join(rows), latency


def source_folder(build):
    """The checkout a build folder was configured from, so that the commit named is the one
    measured, wherever the benchmark itself runs from."""
    for line in (build / "CMakeCache.txt").read_text().splitlines():
        if line.startswith("CMAKE_HOME_DIRECTORY:"):
            return line.split("=", 1)[1]
    raise RuntimeError(f"{build} is not a configured build folder")


def machine(source="."):
    model = "unknown"
    for line in Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name"):
            model = line.split(":", 1)[1].strip()
            break
    commit = subprocess.run(["git", "-C", source, "rev-parse", "--short", "HEAD"],
                            capture_output=True, text=True).stdout.strip() or "unknown"
    dirty = subprocess.run(["git", "-C", source, "status", "--porcelain", "--untracked-files=no"],
                           capture_output=True, text=True).stdout.strip()
    used = f" ({cores()} of them used)" if cores() != os.cpu_count() else ""
    return (f"commit {commit}{' (with uncommitted changes)' if dirty else ''}; {model}, "
            f"{os.cpu_count()} cores{used}, Linux {platform.release()}, Qt "
            f"{subprocess.run(['qtpaths6', '--qt-version'], capture_output=True, text=True).stdout.strip() or '6'}")


def column(results, name, key):
    return [run[key] for run in results[name]]


def mib(results, name, key):
    return [v / 1024 for v in column(results, name, key)]


def warm_rows(table, warm, ours):
    what = "first frame with its count" if ours == "peldoran" else "whole window"
    table.pair(f"start-up, warm: {ours} ({what}), ms", column(warm, ours, "startup_ms"),
               column(warm, "floor", "startup_ms"), 1, 1.05)
    table.note(f"CPU time to that frame, warm: {ours}, ms", column(warm, ours, "cpu_ms"),
               column(warm, "floor", "cpu_ms"), 1)


def memory_rows(table, warm, ours):
    table.pair(f"resident memory after start-up: {ours}, MiB", mib(warm, ours, "rss_kb"),
               mib(warm, "floor", "rss_kb"), 1, 1.05)
    table.note(f"proportional memory after start-up: {ours}, MiB", mib(warm, ours, "pss_kb"),
               mib(warm, "floor", "pss_kb"), 1)


def startup_rows(table, warm, cold, gnome):
    for ours in ("peldoran", "velborin"):
        warm_rows(table, warm, ours)
        if cold:
            table.pair(f"start-up, page cache dropped: {ours}, ms",
                       column(cold, ours, "startup_ms"), column(cold, "floor", "startup_ms"), 1,
                       1.05)
    for ours in ("peldoran", "velborin"):
        memory_rows(table, warm, ours)
    for ours in ("peldoran", "velborin"):
        table.note(f"GNOME desktop: start-up {ours}, ms", column(gnome, ours, "startup_ms"),
                   column(gnome, "floor", "startup_ms"), 1)
        table.note(f"GNOME desktop: resident memory {ours}, MiB", mib(gnome, ours, "rss_kb"),
                   mib(gnome, "floor", "rss_kb"), 1)


def tick_rows(table, sessions, label, limit):
    v = lambda name, key: [s[name][key] for s in sessions]
    table.note(f"ticks{label}: mean interval, ms", v("velborin", "mean_interval_ms"),
               v("floor", "mean_interval_ms"), 3)
    table.alone(f"ticks{label}: max \\|interval − 1000\\|, ms",
                v("velborin", "max_interval_error_ms"), 0, limit, "ms",
                v("floor", "max_interval_error_ms"))
    table.alone(f"ticks{label}: max \\|drift\\| over {TICKS} ticks, ms",
                v("velborin", "max_drift_ms"), 0, limit, "ms", v("floor", "max_drift_ms"))
    table.note(f"ticks{label}: intervals off by more than 2 ms, of {TICKS}",
               v("velborin", "intervals_off_2ms"), v("floor", "intervals_off_2ms"), 0)


def counting_rows(table, ticks, busy_ticks):
    tick_rows(table, ticks, " on screen", 2)
    tick_rows(table, busy_ticks, " on screen, every core busy", 5)
    v = lambda name, key: [s[name][key] for s in ticks]
    alerts = lambda sessions, name: [s[name + " alerts"] for s in sessions]
    table.alerts("count's change to its sound, worst \\|delay\\|: peldoran (its warnings, 9 to 0), "
                 "ms", alerts(ticks, "peldoran"), alerts(ticks, "floor"), "peldoran")
    table.alerts(f"count's change to its sound, worst \\|delay\\|: velborin (every tick, "
                 f"{TICKS + 1}), ms", alerts(ticks, "velborin"), alerts(ticks, "floor"),
                 "velborin")
    table.alerts("count's change to its sound, worst \\|delay\\|, every core busy: velborin, ms",
                 alerts(busy_ticks, "velborin"), alerts(busy_ticks, "floor"), "velborin")
    table.pair("CPU per 60 s counting: velborin (an alert every tick), ms",
               [x * 1e3 for x in v("velborin", "cpu_s")], [x * 1e3 for x in v("floor", "cpu_s")],
               2, 1.1)
    table.pair("voluntary context switches per 60 s counting: velborin",
               v("velborin", "voluntary"), v("floor", "voluntary"), 0, 1.1)
    table.pair("CPU per 60 s counting: peldoran (60 to 0, ten alerts), ms",
               [x * 1e3 for x in v("peldoran counting", "cpu_s")],
               [x * 1e3 for x in v("floor", "cpu_s")], 2, 1.1)
    table.pair("voluntary context switches per 60 s counting: peldoran",
               v("peldoran counting", "voluntary"), v("floor", "voluntary"), 0, 1.1)
    table.pair("wakeups per 60 s, unstarted velborin vs idle floor window",
               v("velborin unstarted", "voluntary"), v("floor idle", "voluntary"), 0, 1.0)
    table.note("CPU per 60 s, unstarted velborin vs idle floor window, ms",
               [x * 1e3 for x in v("velborin unstarted", "cpu_s")],
               [x * 1e3 for x in v("floor idle", "cpu_s")], 2)


def conversion_rows(table, conv):
    table.alone("tick (seven-digit count), µs", conv["tickFromSevenDigits"], 3, 1, "µs")
    table.alone("tick (a minute, restarted), µs", conv["tickAMinute"], 3, 1, "µs")
    for name in ("readDigits", "readSpacedDigits", "readLongFraction", "readAfterBlanks"):
        table.alone(f"{name}, 32,767 characters, µs", conv[f"{name}/32767"], 1, 1000, "µs")


def startup_rounds(warm):
    """Each program's time over the floor's in the same round: the median with its quartiles,
    which drift of the machine between rounds does not move."""
    floor = column(warm, "floor", "startup_ms")
    for ours in ("peldoran", "velborin"):
        ratios = [a / b for a, b in zip(column(warm, ours, "startup_ms"), floor)]
        low, _, high = statistics.quantiles(ratios, n=4) if len(ratios) > 1 else ratios * 3
        print(f"{ours} over the floor, round by round: median {statistics.median(ratios):.2f} "
              f"(quartiles {low:.2f}–{high:.2f}) of {len(ratios)}")


def counting_details(ticks, busy_ticks):
    alerts, sink_latency = alert_table(ticks, busy_ticks)
    print(f"\nFrom each count's change on screen to its alert's sound, {len(ticks)} sessions "
          "each: medians of the sessions' figures (min–max), and every tick's delay of all "
          "sessions; negative where the sound came first:\n")
    print(alerts)
    print(f"\nThe null sink's latency, as its server reported it once a session: {sink_latency} "
          "ms.")
    for label, sessions in (("quiet", ticks), ("every core busy", busy_ticks)):
        steal = spread([s["machine"]["steal_percent"] for s in sessions], 1)[1]
        load = spread([s["machine"]["load"] for s in sessions], 1)[1]
        print(f"\nTick sessions, {label}: CPU time stolen by the host {steal} %, load average at the "
              f"start {load}.", end="")
    print()


def verdict(table):
    print(f"\n{table.missed} target(s) missed." if table.missed else "\nEvery target met.")
    return 1 if table.missed else 0


def main():
    # Ended from outside, the displays, programs and busy processes are still ended by their ids.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("build", type=Path, help="the Release build folder: floor and probes")
    parser.add_argument("installed", type=Path, help="where the programs are installed (PREFIX/bin)")
    parser.add_argument("--startup-runs", type=int, default=25)
    parser.add_argument("--cold-runs", type=int, default=7)
    parser.add_argument("--tick-runs", type=int, default=3)
    only = parser.add_mutually_exclusive_group()
    only.add_argument("--startup-only", action="store_true",
                      help="only the warm start-ups: their time, CPU and memory, and each "
                           "program's time over the floor's round by round")
    only.add_argument("--ticks-only", action="store_true",
                      help="only the tick sessions: ticks, alerts, CPU and context switches")
    args = parser.parse_args()

    b = args.build
    tools = {"framewatch": b / "bench/framewatch", "floor": b / "bench/floor",
             "conversions": b / "bench/conversions",
             "peldoran": args.installed / "peldoran", "joravent": args.installed / "joravent",
             "velborin": args.installed / "velborin"}
    tools = {k: str(v) for k, v in tools.items()}
    programs = {"floor": [tools["floor"]], "peldoran": [tools["peldoran"]],
                "velborin": [tools["velborin"]]}
    measured = machine(source_folder(b))

    def log(text):
        print(f"[{time.strftime('%H:%M:%S')}] {text}", file=sys.stderr, flush=True)

    table = Table()
    startup_load = os.getloadavg()[0]
    if not args.ticks_only:
        # One sound server for every start-up: each program connects its alert to it once its
        # first frame is drawn, before its memory is read.
        with RecordedSound(recorded=False) as sound:
            log("start-up, warm")
            warm = startups(tools, sound, programs, args.startup_runs)
            if args.startup_only:
                for ours in ("peldoran", "velborin"):
                    warm_rows(table, warm, ours)
                for ours in ("peldoran", "velborin"):
                    memory_rows(table, warm, ours)
                print(f"Measured on {measured}.\n\nStart-up: {args.startup_runs} warm runs per "
                      f"program; load average at the start {startup_load:.1f}.\n")
                print(table.render())
                print()
                startup_rounds(warm)
                return verdict(table)
            log("start-up, GNOME desktop")
            gnome = startups(tools, sound, programs, args.startup_runs, desktop="GNOME")
            cold = None
            if can_drop_page_cache():
                log("start-up, page cache dropped")
                cold = startups(tools, sound, programs, args.cold_runs, cold=True)
        startup_rows(table, warm, cold, gnome)
    ticks = []
    busy_ticks = []
    for run in range(args.tick_runs):
        log(f"ticks {run + 1}/{args.tick_runs}, machine quiet")
        ticks.append(tick_session(tools, busy=False))
        log(f"ticks {run + 1}/{args.tick_runs}, every core busy")
        busy_ticks.append(tick_session(tools, busy=True))
    counting_rows(table, ticks, busy_ticks)
    counting = (f"Ticks, alerts, CPU and context switches: {args.tick_runs} sessions of {TICKS} "
                f"ticks each, quiet and with {cores()} busy processes.")
    if args.ticks_only:
        print(f"Measured on {measured}.\n\n{counting}\n")
        print(table.render())
        counting_details(ticks, busy_ticks)
        return verdict(table)
    log("conversions")
    conversion_rows(table, conversions(tools, 5))

    print(f"Measured on {measured}.\n")
    print(f"Start-up: {args.startup_runs} warm runs and {args.startup_runs} with "
          f"XDG_CURRENT_DESKTOP=GNOME per program; "
          + (f"{args.cold_runs} with the page cache dropped" if cold else
             "page cache not dropped: /proc/sys/vm/drop_caches is not writable here")
          + f"; load average at the start {startup_load:.1f}. {counting} Conversions: 5 "
          "repetitions.\n")
    print(table.render())
    counting_details(ticks, busy_ticks)
    return verdict(table)


if __name__ == "__main__":
    sys.exit(main())
