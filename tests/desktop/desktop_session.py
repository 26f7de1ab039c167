# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A desktop session as a user logs into it, with its sound server recorded, for one timer run.

Session starts what a session of the desktop starts (its window manager and settings daemon), a
session bus with the accessibility bus on it, and a recorded sound server (harness.sound), so
that the onsets of the sounds and the count's changes seen over AT-SPI are on one clock.
Configuration, data, state and runtime folder are the session's own, home and cache the test
run's (harness.desktop), never the user's. On X11 the X server's bells are counted too (the e2e
suite's listener). Everything started is ended by its process group when the `with` block is
left, also on a failure.
"""

import contextlib
import os
import shutil
import signal
import sys
import time
from dataclasses import dataclass
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2]))  # the harness package

from gi.repository import Atspi  # noqa: E402
from gi.repository import GLib  # noqa: E402
from harness.desktop import START_TIMEOUT_S, Desktop, no_sound_server, wait_for  # noqa: E402
from harness.sound import SoundServer  # noqa: E402
from Xlib import X  # noqa: E402


@dataclass(frozen=True)
class DesktopKind:
    """What a session of one desktop starts, in order, and what shows that it is up."""

    commands: tuple  # each a list of alternatives, the first one installed is started
    wayland: bool = False
    settings_daemon: bool = False  # owns the XSettings selection once it is up


DESKTOPS = {
    # xfce4-session starts xfsettingsd and xfwm4 from the session Debian ships.
    "xfce": DesktopKind(((["xfce4-session"],),), settings_daemon=True),
    "mutter": DesktopKind(((["mutter", "--x11", "--replace", "--sm-disable"],),)),
    # Plasma 6 has kded6 where Plasma 5 has kded5.
    "kde": DesktopKind(((["kwin_x11", "--replace"],), (["kded6"], ["kded5"]), (["kaccess"],))),
    # Debian 13 keeps mate-settings-daemon out of the PATH, in /usr/libexec.
    "mate": DesktopKind(((["mate-settings-daemon"], ["/usr/libexec/mate-settings-daemon"]),
                         (["marco", "--replace"],)), settings_daemon=True),
    "weston": DesktopKind(((["weston", "--backend=headless-backend.so", "--idle-time=0"],),),
                          wayland=True),
}


def installed(alternatives):
    for command in alternatives:
        if shutil.which(command[0]):
            return command
    raise FileNotFoundError(f"none of {[command[0] for command in alternatives]} is installed")


class CountEvents:
    """Every change of a label's text that the accessibility bus reports, with its arrival time
    on the monotonic clock; only whole numbers, which only the count display shows."""

    def __init__(self):
        self.changes = []  # (monotonic s, text)
        self._listener = Atspi.EventListener.new(self._on_event)
        self._listener.register("object:property-change:accessible-name")

    def _on_event(self, event):
        seen = time.monotonic()
        # The event names the label; its text is read afresh, past the client's cache.
        event.source.clear_cache()
        text = event.source.get_name()
        if text and text.lstrip("-").isdigit():
            self.changes.append((seen, text))

    def close(self):
        self._listener.deregister("object:property-change:accessible-name")

    def seen(self, text):
        return next((at for at, shown in self.changes if shown == text), None)


class Session(Desktop):
    """One desktop session of the given kind with the given sound server: "pulseaudio",
    "pipewire", "installed" for the kind the machine has, or None for none at all."""

    def __init__(self, xprobe, desktop, sound=None, display_for_sound=True):
        super().__init__(xprobe)
        self.kind = DESKTOPS[desktop]
        self._sound_kind = sound
        self._display_for_sound = display_for_sound
        # First in the session's data folders: where a test puts a sound theme of its own.
        self.data_dir = self.dir / "data"
        self.data_dir.mkdir()
        self.sound = None
        self.recorder = None

    def _start(self):
        self._make_session_environment()
        self._make_private_folders()
        self._keep_agents_out()
        self._make_runtime_dir()
        if self.kind.wayland:
            self._start_compositor()
            self._start_session_bus()
        else:
            self._start_x_server()
            self._set_dpi()
            self._start_session_bus()
            self._start_bell_listener()
        if self._sound_kind:
            self.sound = self._sound_server()
            self.sound.start()
        if not self.kind.wayland:
            self._start_desktop()
        if self.sound:
            self.recorder = self.sound.record()

    def _keep_agents_out(self):
        """xfce4-session starts an SSH and a GPG agent, which leave the session's process groups
        and would outlive it; the session's own settings say not to."""
        channel = Path(self.env["XDG_CONFIG_HOME"]) / "xfce4/xfconf/xfce-perchannel-xml"
        channel.mkdir(parents=True, exist_ok=True)
        (channel / "xfce4-session.xml").write_text(XFCE_SESSION_WITHOUT_AGENTS)

    def _sound_server(self):
        env = self.env_for_programs()
        if not self._display_for_sound:
            env.pop("DISPLAY", None)
        kind = None if self._sound_kind == "installed" else self._sound_kind
        return SoundServer(self._processes, env, self.dir, kind)

    def restart_sound_server(self):
        """Kills the sound server and starts it again, its recorder on again once it answers."""
        connections = self.recorder.connections
        self.sound.kill()
        self.sound.start()
        wait_for(lambda: self.recorder.connections > connections, START_TIMEOUT_S,
                 "the recorder to connect again")
        self.sound.release_sink()

    def __exit__(self, *exc):
        if self.recorder:
            self.recorder.stop()
        mark = f"XDG_RUNTIME_DIR={self.env['XDG_RUNTIME_DIR']}".encode()
        super().__exit__(*exc)
        end_escaped(mark)
        return False

    def _make_session_environment(self):
        """Nothing of the user's desktop reaches the session: its settings come from the system's
        folders and its own, its sound and display are the test's."""
        for name in ("XDG_CONFIG_DIRS", "PULSE_SERVER", "WAYLAND_DISPLAY", "DISPLAY"):
            os.environ.pop(name, None)
        self.env["XDG_DATA_DIRS"] = f"{self.data_dir}:/usr/local/share:/usr/share"
        os.environ.update(self.env)

    def _start_compositor(self):
        socket = "wayland-session"
        command = [*installed(self.kind.commands[0]), f"--socket={socket}"]
        self.start(command)
        runtime = Path(self.env["XDG_RUNTIME_DIR"])
        wait_for(lambda: (runtime / socket).is_socket(), START_TIMEOUT_S, "the compositor")
        self.env["WAYLAND_DISPLAY"] = socket
        os.environ.update(self.env)

    def _start_desktop(self):
        for alternatives in self.kind.commands:
            self.start(installed(alternatives))
        wait_for(self.window_manager_runs, START_TIMEOUT_S, "the window manager")
        if self.kind.settings_daemon:
            wait_for(self._xsettings, START_TIMEOUT_S, "the settings daemon")

    def _xsettings(self):
        """The XSettings the settings daemon publishes, raw, or None while none owns them."""
        owner = self.x.get_selection_owner(self.x.intern_atom("_XSETTINGS_S0"))
        if owner == X.NONE:
            return None
        settings = owner.get_full_property(self.x.intern_atom("_XSETTINGS_SETTINGS"),
                                           X.AnyPropertyType)
        return bytes(settings.value) if settings else None

    def wait_for_xsettings(self, *words):
        wait_for(lambda: all(word.encode() in (self._xsettings() or b"") for word in words),
                 START_TIMEOUT_S, f"the XSettings to hold {words}")

    # Processes --------------------------------------------------------------------------

    def launch_timer(self, timer):
        """Starts the timer as the desktop starts a program: with the session's environment."""
        platform = "wayland" if self.kind.wayland else "xcb"
        extra = {"QT_QPA_PLATFORM": platform, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        if not self.sound:
            extra.update(no_sound_server(self.dir))
        return self.start([str(timer)], env=self.env_for_programs(extra))

    def logs(self):
        return sorted(self.dir.glob("*.log"))


XFCE_SESSION_WITHOUT_AGENTS = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-session" version="1.0">
  <property name="startup" type="empty">
    <property name="ssh-agent" type="empty">
      <property name="enabled" type="bool" value="false"/>
    </property>
    <property name="gpg-agent" type="empty">
      <property name="enabled" type="bool" value="false"/>
    </property>
  </property>
</channel>
"""


def end_escaped(mark):
    """Ends, each by its pid, the processes that left the session's process groups but carry its
    environment entry mark: xfce4-session starts ssh-agent, which makes a session of its own."""
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit() or int(entry.name) == os.getpid():
            continue
        try:
            environment = (entry / "environ").read_bytes().split(b"\0")
        except OSError:  # gone already, or not ours to read
            continue
        if mark in environment:
            with contextlib.suppress(ProcessLookupError):
                os.kill(int(entry.name), signal.SIGKILL)


def run_main_loop(seconds, done):
    """Runs the GLib main loop, which delivers the accessibility events, until done() holds or
    the time is up; returns whether done() held."""
    loop = GLib.MainLoop()
    deadline = time.monotonic() + seconds
    finished = []

    def poll():
        if done():
            finished.append(True)
            loop.quit()
            return False
        if time.monotonic() > deadline:
            loop.quit()
            return False
        return True

    GLib.timeout_add(20, poll)
    loop.run()
    return bool(finished)
