#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The ten warnings of a timer's count, heard on real desktops.

    alert_desktops.py --timer PATH --xprobe PATH --artifacts DIR CASE
    alert_desktops.py --list

Each case is one desktop session (desktop_session.py) in which the timer counting from 12 runs
through its ten warning ticks. Each sound and each X bell belongs to the tick whose count change,
as the accessibility bus reports it, is nearest it. Where a sound server answers, each warning
must have one sound of its own in the recording of the session's sound output (two for a sound
theme whose alert is two beeps), with no X bell beside it (a second sound at once would be the
desktop's, made of an X bell, and in the recording would merge with the first), and the ticks
before the warnings none; where none answers, each must have one X bell instead, and where the
sound server is stopped (alive, answering nothing), one X bell, with at most one late sound once
the server goes on. How long after its count change a sound starts is a figure, printed here and
measured in the benchmark, never a verdict: on a busy machine the watcher hears of the change
late. Prints the ticks, the onsets and the delays of the run, also when a check fails. On a
failure the session's logs go to DIR/failures/CASE.
"""

import argparse
import math
import shutil
import statistics
import subprocess
import sys
import time
import traceback
import wave
from dataclasses import dataclass
from pathlib import Path

sys.dont_write_bytecode = True  # nothing is written into the source folder
sys.path.insert(0, str(Path(__file__).resolve().parents[2]))  # the harness package

from desktop_session import CountEvents, Session, run_main_loop  # noqa: E402
from gi.repository import GLib  # noqa: E402
from harness.desktop import check  # noqa: E402
from harness.watch import followed  # noqa: E402

WARNINGS = [str(count) for count in range(9, -1, -1)]
# How long the run goes on once every sound and bell wanted was heard, for any more to show.
AFTER_LAST_S = 1.5
# Only safety nets: for the count to reach 0, and for the last sounds to be heard after it.
RUN_TIMEOUT_S = 60
LAST_SOUND_TIMEOUT_S = 20


@dataclass(frozen=True)
class Case:
    desktop: str
    # "pulseaudio", "pipewire", "installed" for the kind the machine has, or None for none
    sound: str | None
    sound_has_display: bool = True  # False: started before the X session, as its user service
    sound_theme: str | None = None  # made by the test and named through XSettings
    restart_after: str | None = None  # the sound server is killed and started again after it
    theme_chosen_after: str | None = None  # the sound theme is named only after this warning
    stopped_after: str | None = None  # the sound server is stopped after it, to the last warning


# Run in CI, on the sound server the machine has: XFCE, mutter on X11, Wayland, no sound server,
# a restarted one, another theme.
CI_CASES = {
    "xfce-sound-server": Case("xfce", "installed"),
    "mutter-sound-server": Case("mutter", "installed"),
    "wayland-sound-server": Case("weston", "installed"),
    "xfce-no-sound-server": Case("xfce", None),
    "xfce-sound-server-restarted": Case("xfce", "installed", restart_after="7"),
    "xfce-two-beep-theme": Case("xfce", "installed", sound_theme="two-beeps"),
    # XFCE's settings daemon leaves the sound server's uploaded sounds as they are when the
    # theme changes: the next warning must still be the new theme's.
    "xfce-theme-chosen-while-counting": Case("xfce", "installed", sound_theme="two-beeps",
                                             theme_chosen_after="6"),
    "xfce-sound-server-stopped": Case("xfce", "installed", stopped_after="10"),
}
# The rest of the desktops schools run, each sound server named, for the table script.
CASES = CI_CASES | {
    "xfce-pulseaudio": Case("xfce", "pulseaudio"),
    "mutter-pulseaudio": Case("mutter", "pulseaudio"),
    "wayland-pulseaudio": Case("weston", "pulseaudio"),
    "kde-pulseaudio": Case("kde", "pulseaudio"),
    "mate-pulseaudio": Case("mate", "pulseaudio"),
    "mate-pipewire": Case("mate", "pipewire"),
    "xfce-pipewire-before-x": Case("xfce", "pipewire", sound_has_display=False),
    "xfce-pipewire-x11-bell": Case("xfce", "pipewire"),
    "mutter-pipewire-before-x": Case("mutter", "pipewire", sound_has_display=False),
    "mutter-pipewire-x11-bell": Case("mutter", "pipewire"),
}

# The two-beep theme's alert: two short tones with a clear gap, so that each is its own onset.
BEEP_S = 0.08
BEEP_GAP_S = 0.25


def make_two_beep_theme(data_dir, name):
    """A sound theme whose alert is two beeps, falling back to freedesktop for the rest."""
    theme = data_dir / "sounds" / name
    (theme / "stereo").mkdir(parents=True)
    (theme / "index.theme").write_text(
        f"[Sound Theme]\nName={name}\nInherits=freedesktop\nDirectories=stereo\n\n"
        "[stereo]\nOutputProfile=stereo\n")
    rate = 44100
    tone = [round(20000 * math.sin(2 * math.pi * 880 * i / rate))
            for i in range(int(BEEP_S * rate))]
    silence = [0] * int(BEEP_GAP_S * rate)
    samples = tone + silence + tone + silence
    with wave.open(str(theme / "stereo" / "bell-window-system.wav"), "wb") as sound:
        sound.setnchannels(1)
        sound.setsampwidth(2)
        sound.setframerate(rate)
        sound.writeframes(b"".join(s.to_bytes(2, "little", signed=True) for s in samples))


def name_sound_theme(session, name):
    """Chooses the sound theme as XFCE's settings dialog does, and waits for XSettings to say so."""
    subprocess.run(["xfconf-query", "-c", "xsettings", "-p", "/Net/SoundThemeName", "--create",
                    "-t", "string", "-s", name], check=True, env=session.env_for_programs())
    session.wait_for_xsettings("Net/SoundThemeName", name)


class AfterWarning:
    """Does something to the session a third of a second after a count has shown: restarts the
    sound server, names a sound theme, stops the sound server or lets it go on.

    Done on the main thread: a process started from another thread would be killed when that
    thread ends (every process of the session dies with its parent)."""

    def __init__(self, events, after_text, action):
        self._events = events
        self._after = after_text
        self._action = action
        self._scheduled = False
        self.began = self.done = None

    def armed(self):
        """Schedules the action once its count has shown; true once it is over."""
        if not self._scheduled and shown_at(self._events, self._after) is not None:
            self._scheduled = True
            GLib.timeout_add(300, self._run)
        return self.done is not None

    def _run(self):
        self.began = time.monotonic()
        self._action()
        self.done = time.monotonic()
        return False


def shown_at(events, text):
    """When the change to text was reported, once it or a later change has been; else None."""
    return next((at for at, shown in followed(events.changes) if shown == text), None)


@dataclass
class Run:
    ticks: list  # monotonic s of the warnings' count changes, 9 to 0
    quiet_ticks: list  # monotonic s of the count changes before them, which warn of nothing
    onsets: list  # monotonic s of the recorded sounds' starts
    bells: list  # monotonic s of the X bells
    latencies_ms: list  # the recorder's, for the record
    restart: AfterWarning | None
    theme_change: AfterWarning | None
    stop: AfterWarning | None
    go_on: AfterWarning | None
    sound_server: str | None  # the kind that ran
    x11_bell_module: bool | None  # PipeWire's on X11: whether it turns X bells into sounds


def run_case(case, timer, xprobe, artifacts, name):
    """Runs the case; prints what was measured and, last, one line: the verdict and the figures."""
    session = Session(xprobe, case.desktop, case.sound, case.sound_has_display)
    if case.sound_theme:
        make_two_beep_theme(session.data_dir, case.sound_theme)
    figures = "the session did not come up"
    try:
        with session:
            try:
                run = count_down(session, case, timer)
                figures = report(name, case, run)
                check_run(case, run)
            except Exception:
                keep_evidence(session, artifacts / "failures" / name)
                raise
    except Exception as error:
        traceback.print_exc()
        if session.dir.exists():  # still there when the session itself failed to start
            keep_evidence(session, artifacts / "failures" / name)
        print(f"{name}: FAILED ({error}); {figures}")
        return 1
    print(f"{name}: passed; {figures}")
    return 0


def count_down(session, case, timer):
    if case.sound_theme and not case.theme_chosen_after:
        name_sound_theme(session, case.sound_theme)
    events = CountEvents()

    def after(text, action):
        return AfterWarning(events, text, action) if text else None

    restart = after(case.restart_after, session.restart_sound_server)
    theme_change = after(case.theme_chosen_after,
                         lambda: name_sound_theme(session, case.sound_theme))
    stop = after(case.stopped_after, lambda: session.sound.freeze(True))
    go_on = after(case.stopped_after and "0", lambda: session.sound.freeze(False))
    actions = [action for action in (restart, theme_change, stop, go_on) if action]
    heard = Heard(session, case)
    program = session.launch_timer(timer)

    def over():
        last = shown_at(events, "0")
        done = all([action.armed() for action in actions])
        return last is not None and done and heard.all_or_given_up(last)

    finished = run_main_loop(RUN_TIMEOUT_S, over)
    session.end(program)
    events.close()
    changes = followed(events.changes)
    texts = [text for _, text in changes]
    check(finished, f"the count did not reach 0 and its last sound: it showed {texts}")
    check("9" in texts and texts[texts.index("9"):] == WARNINGS,
          f"the count showed {texts}, not 9 down to 0 after the quiet ticks")
    first = texts.index("9")
    ticks = [at for at, _ in changes[first:]]
    recorder = session.recorder
    return Run(ticks=ticks, quiet_ticks=[at for at, _ in changes[:first]],
               onsets=recorder.onsets() if recorder else [],
               bells=[bell.received_ms / 1000 for bell in session.bells()]
               if not session.kind.wayland else [],
               latencies_ms=recorder.latencies_ms if recorder else [], restart=restart,
               theme_change=theme_change, stop=stop, go_on=go_on,
               sound_server=session.sound.kind if session.sound else None,
               x11_bell_module=session.sound.x11_bell_module_loaded()
               if case.sound == "pipewire" and not session.kind.wayland else None)


class Heard:
    """Whether every sound and X bell the case wants has been heard, looked at now and then: the
    run waits for that, not for a time, and then a while longer for any that should not come."""

    def __init__(self, session, case):
        self._session = session
        self._sounds, self._bells = wanted_in_all(case)
        self._complete = None
        self._looked = 0.0

    def all_or_given_up(self, last_tick):
        now = time.monotonic()
        if self._complete is None and now - self._looked > 0.25:
            self._looked = now
            if self._heard_all():
                self._complete = now
        if self._complete is not None:
            return now > self._complete + AFTER_LAST_S
        return now > last_tick + LAST_SOUND_TIMEOUT_S

    def _heard_all(self):
        recorder = self._session.recorder
        sounds = len(recorder.onsets()) if recorder else 0
        bells = len(self._session.bells()) if not self._session.kind.wayland else 0
        return sounds >= self._sounds and bells >= self._bells


def wanted_in_all(case):
    """How many sounds and X bells the case's ten warnings want in all, at least."""
    if case.stopped_after:
        return 0, len(WARNINGS)
    return sum(sounds_wanted(case)), 0 if case.sound else len(WARNINGS)


def sounds_wanted(case):
    sounds = [2 if case.sound_theme else 1 if case.sound else 0] * len(WARNINGS)
    if case.theme_chosen_after:
        changed = WARNINGS.index(case.theme_chosen_after) + 1
        sounds = [1] * changed + [2] * (len(WARNINGS) - changed)
    return sounds


def per_tick(ticks, times):
    """The times that fall to each tick: those nearer its count change than any other's."""
    groups = [[] for _ in ticks]
    for at in times:
        groups[min(range(len(ticks)), key=lambda index: abs(ticks[index] - at))].append(at)
    return groups


def delays_ms(ticks, times):
    groups = per_tick(ticks, times)
    return [(group[0] - tick) * 1000 for tick, group in zip(ticks, groups) if group]


def report(name, case, run):
    """Prints the run's times, relative to the first warning; returns its figures in a line."""
    heard = run.onsets if case.sound else run.bells
    what = "sound" if case.sound else "X bell"
    delays = delays_ms(run.ticks, heard)
    zero = run.ticks[0]
    print(f"{name}:")
    if run.sound_server:
        print(f"  sound server: {run.sound_server}")
    for label, times in (("count changes", run.ticks), ("sound onsets", run.onsets),
                         ("X bells", run.bells)):
        print(f"  {label} (s):", " ".join(f"{at - zero:.3f}" for at in times))
    if run.latencies_ms:
        print("  latency the recording stream reported, not taken off (ms): median"
              f" {statistics.median(run.latencies_ms):.1f}, most {max(run.latencies_ms):.1f}")
    if run.restart and run.restart.done:
        print(f"  sound server killed at {run.restart.began - zero:.3f} s, answering again at"
              f" {run.restart.done - zero:.3f} s")
    if run.theme_change and run.theme_change.done:
        print(f"  sound theme named at {run.theme_change.began - zero:.3f} s, in XSettings at"
              f" {run.theme_change.done - zero:.3f} s")
    if run.stop and run.stop.done and run.go_on.done:
        print(f"  sound server stopped at {run.stop.done - zero:.3f} s, going on at"
              f" {run.go_on.began - zero:.3f} s")
    if run.x11_bell_module is not None:
        loaded = "loaded" if run.x11_bell_module else "not loaded"
        print(f"  the sound server's X11 bell module: {loaded}")
    figures = f"{len(run.onsets)} sounds, {len(run.bells)} X bells"
    if run.sound_server:
        figures = f"on {run.sound_server}, {figures}"
    if delays:
        print(f"  delay from count change to {what} (ms):", " ".join(f"{d:.1f}" for d in delays))
        figures += (f"; {what} after the count change: median {statistics.median(delays):.1f} ms,"
                    f" worst {max(delays, key=abs):.1f} ms, first warning {delays[0]:.1f} ms")
    return figures


def check_run(case, run):
    if run.x11_bell_module is not None:
        check(run.x11_bell_module == case.sound_has_display,
              "PipeWire's X11 bell module is loaded only where PipeWire has the display")
    judged = judged_warnings(run)
    check_unjudged(run, judged, 2 if case.sound_theme else 1)
    if run.stop:
        check_stopped_server(run, judged)
        return
    check_per_tick(run, run.onsets, sounds_wanted(case), judged, "sound(s)")
    check_per_tick(run, run.bells, [0 if case.sound else 1] * len(WARNINGS), judged, "X bell(s)")


def judged_warnings(run):
    """Whether each warning is judged by the state before or after what was done to the session
    (on a busy machine that can take longer than a tick): not one whose tick came while it was
    being done, nor the first after, whose report may have waited for the main loop that did it.
    A stopped server is judged from when it stood still. At least one judged warning must come
    after each thing was done, or the case proves nothing."""
    judged = [True] * len(WARNINGS)
    for action, what in ((run.restart, "the sound server was not back"),
                         (run.theme_change, "the theme was not named"),
                         (run.stop, "the sound server was not stopped")):
        if not action:
            continue
        began = -math.inf if action is run.stop else action.began
        after = [index for index, tick in enumerate(run.ticks) if tick > action.done]
        for index, tick in enumerate(run.ticks):
            if began <= tick <= action.done or after[:1] == [index]:
                judged[index] = False
        check(len(after) > 1, f"{what} in time for a judged warning: the case proves nothing")
    return judged


def check_unjudged(run, judged, most):
    """A warning not judged by either state still has its alert, a sound or an X bell, once."""
    ticks = run.quiet_ticks + run.ticks
    sounds, bells = per_tick(ticks, run.onsets), per_tick(ticks, run.bells)
    quiet = len(run.quiet_ticks)
    for index, (text, judge) in enumerate(zip(WARNINGS, judged)):
        alerts = len(sounds[quiet + index]) + len(bells[quiet + index])
        check(judge or 1 <= alerts <= most,
              f"{alerts} sounds and X bells nearest the warning {text}'s count change, not one")


def check_stopped_server(run, judged):
    """Each warning is one X bell; the server, going on, plays at most the one sound it was
    holding, and none before."""
    check_per_tick(run, run.bells, [1] * len(WARNINGS), judged, "X bell(s)")
    early = [at for at in run.onsets if run.stop.done <= at < run.go_on.began]
    check(not early, f"{len(early)} sound(s) while the sound server was stopped")
    late = [at for at in run.onsets if at >= run.go_on.began]
    check(len(late) <= 1, f"{len(late)} sounds once the sound server went on, not one")


def check_per_tick(run, times, wanted, judged, what):
    """The times that fall to each judged warning are as many as wanted, and none to the ticks
    before the warnings."""
    groups = per_tick(run.quiet_ticks + run.ticks, times)
    quiet, warnings = groups[:len(run.quiet_ticks)], groups[len(run.quiet_ticks):]
    early = sum(len(group) for group in quiet)
    check(not early, f"{early} {what} on the ticks before the first warning")
    for text, group, count, judge in zip(WARNINGS, warnings, wanted, judged):
        check(not judge or len(group) == count,
              f"{len(group)} {what} nearest the warning {text}'s count change, not {count}")


def keep_evidence(session, folder):
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for log in session.logs():
        shutil.copy(log, folder)
    print(f"the session's logs are kept in {folder}", file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--timer", type=Path)
    parser.add_argument("--xprobe", type=Path)
    parser.add_argument("--artifacts", type=Path, default=Path.cwd())
    parser.add_argument("--list", action="store_true", help="print the cases' names and stop")
    parser.add_argument("case", nargs="?", choices=sorted(CASES))
    args = parser.parse_args()
    # What was measured comes before the failure that it explains.
    sys.stdout.reconfigure(line_buffering=True)
    if args.list:
        print("\n".join(CASES))
        return 0
    if not (args.case and args.timer and args.xprobe):
        parser.error("a case, --timer and --xprobe are needed")
    return run_case(CASES[args.case], args.timer, args.xprobe, args.artifacts, args.case)


if __name__ == "__main__":
    sys.exit(main())
