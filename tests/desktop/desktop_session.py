# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A desktop session as a user logs into it, with its sound server recorded, for one timer run.

Session starts what a session of the desktop starts (its window manager and settings daemon), a
session bus with the accessibility bus on it, and the sound server with Debian's own
configuration, to which one null sink is added and made the default. That sink's monitor is
recorded, each chunk timestamped on CLOCK_MONOTONIC as it arrives, so that the onsets of the
sounds and the count's changes seen over AT-SPI are on one clock. Home, configuration and runtime
folder are private to the session. On X11 the X server's bells are counted too (the e2e suite's
listener). Everything started is ended by its process group when the `with` block is left, also
on a failure.
"""

import array
import contextlib
import ctypes
import math
import os
import shutil
import signal
import subprocess
import sys
import threading
import time
from dataclasses import dataclass
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))

from desktop import START_TIMEOUT_S, Desktop, check, no_sound_server, wait_for  # noqa: E402
from gi.repository import Atspi  # noqa: E402
from gi.repository import GLib  # noqa: E402
from Xlib import X  # noqa: E402

NULL_SINK = "alerts"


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


class SoundServer:
    """The session's sound server as its user service starts it, with one more sink: the null
    sink that is recorded, made the default so that every sound of the session goes there."""

    COMMANDS = {
        "pulseaudio": (["pulseaudio", "--daemonize=no"],),
        "pipewire": (["pipewire"], ["wireplumber"], ["pipewire-pulse"]),
    }

    def __init__(self, session, kind, with_display):
        self._session = session
        self._kind = kind
        self._with_display = with_display
        self._processes = []
        self.address = f"unix:{session.env['XDG_RUNTIME_DIR']}/pulse/native"

    def start(self):
        env = self._session.env_for_programs()
        if not self._with_display:
            env.pop("DISPLAY", None)
        for command in self.COMMANDS[self._kind]:
            self._processes.append(self._session.start(command, env=env))
        wait_for(lambda: self._pactl("info"), START_TIMEOUT_S, f"{self._kind} to answer")
        # The server's own configuration may already have a default sink; ours is made default
        # only once the server's policy has settled, so that its choice does not come after.
        check(self._pactl("load-module", "module-null-sink", f"sink_name={NULL_SINK}"),
              "the null sink could not be loaded")
        wait_for(lambda: self._pactl("set-default-sink", NULL_SINK) and self._default_is_ours(),
                 START_TIMEOUT_S, "the null sink to be the default")
        # A new null sink mixes ahead by two seconds until a stream asks for less, and only after
        # those two seconds does a recorder hear it. Held until the recorder is on, the sink then
        # starts at the recorder's short latency.
        check(self._pactl("suspend-sink", NULL_SINK, "1"), "the null sink could not be held")

    def release_sink(self):
        check(self._pactl("suspend-sink", NULL_SINK, "0"), "the null sink could not be released")

    def x11_bell_module_loaded(self):
        """PipeWire's: whether the module that plays the X bell's sound is loaded."""
        modules = subprocess.run(["pw-cli", "ls", "Module"], capture_output=True, text=True,
                                 env=self._session.env_for_programs(), check=True, timeout=10)
        return "libpipewire-module-x11-bell" in modules.stdout

    def freeze(self, stopped):
        """Stops every process of the sound server (SIGSTOP: alive, answering nothing), or lets
        them go on again."""
        for process in self._processes:
            os.killpg(process.pid, signal.SIGSTOP if stopped else signal.SIGCONT)

    def kill(self):
        """Ends every process of the sound server at once, as a crash does."""
        for process in reversed(self._processes):
            self._session.end(process)
        self._processes.clear()

    def _default_is_ours(self):
        result = self._run("get-default-sink")
        return result is not None and result.strip() == NULL_SINK

    def _pactl(self, *args):
        return self._run(*args) is not None

    def _run(self, *args):
        result = subprocess.run(["pactl", f"--server={self.address}", *args], capture_output=True,
                                text=True, env=self._session.env_for_programs(), check=False,
                                timeout=10)
        return result.stdout if result.returncode == 0 else None


class _SampleSpec(ctypes.Structure):
    _fields_ = [("format", ctypes.c_int), ("rate", ctypes.c_uint32),
                ("channels", ctypes.c_uint8)]


class _BufferAttr(ctypes.Structure):
    _fields_ = [(name, ctypes.c_uint32)
                for name in ("maxlength", "tlength", "prebuf", "minreq", "fragsize")]


def _pulse_simple():
    library = ctypes.CDLL("libpulse-simple.so.0")
    library.pa_simple_new.restype = ctypes.c_void_p
    library.pa_simple_new.argtypes = [
        ctypes.c_char_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_char_p,
        ctypes.POINTER(_SampleSpec), ctypes.c_void_p, ctypes.POINTER(_BufferAttr),
        ctypes.POINTER(ctypes.c_int)]
    library.pa_simple_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t,
                                       ctypes.POINTER(ctypes.c_int)]
    library.pa_simple_get_latency.restype = ctypes.c_uint64
    library.pa_simple_get_latency.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int)]
    library.pa_simple_free.argtypes = [ctypes.c_void_p]
    return library


class Recorder:
    """Records the null sink's monitor on a thread of its own, in 10 ms chunks, each stamped with
    the monotonic time it arrived. The monitor is handed what the sink mixes as it mixes it, and a
    chunk comes once it is full: a sound's onset is at most one chunk late, never early. The
    latency the stream reports is not taken off: for a monitor it is what the sink holds mixed
    ahead, which a new sound does not wait behind (the server rewinds and mixes it in at once),
    so taking it off would put a sound before the request that made it. A sound server that goes
    away is connected to again as soon as it answers."""

    RATE = 16000
    CHUNK_SAMPLES = RATE // 100
    THRESHOLD = 1000  # of 32767: far above the silence of a null sink, far below an alert
    QUIET_S = 0.2  # a sound starts after at least this much quiet, however its level wavers

    def __init__(self, address):
        self._address = address.encode()
        self._pulse = _pulse_simple()
        self._chunks = []  # (monotonic s of the chunk's arrival, samples)
        self._stop = threading.Event()
        self.connected = threading.Event()
        self.connections = 0
        self.latencies_ms = []
        self._thread = threading.Thread(target=self._run, daemon=True)

    def __enter__(self):
        self._thread.start()
        if not self.connected.wait(START_TIMEOUT_S):
            self.__exit__(None, None, None)
            raise TimeoutError("the recorder could not connect to the sound server")
        return self

    def __exit__(self, *exc):
        self._stop.set()
        self._thread.join()
        return False

    def _connect(self):
        sample_format = _SampleSpec(format=3, rate=self.RATE, channels=1)  # PA_SAMPLE_S16LE
        chunk_bytes = self.CHUNK_SAMPLES * 2
        # A small fragment is also a small latency asked of the monitor, and so of the sink.
        attributes = _BufferAttr(maxlength=0xFFFFFFFF, tlength=0xFFFFFFFF, prebuf=0xFFFFFFFF,
                                 minreq=0xFFFFFFFF, fragsize=chunk_bytes)
        error = ctypes.c_int()
        stream = self._pulse.pa_simple_new(self._address, b"alert recorder", 2,  # RECORD
                                           f"{NULL_SINK}.monitor".encode(), b"alerts",
                                           sample_format, None, attributes, error)
        return stream

    def _run(self):
        while not self._stop.is_set():
            stream = self._connect()
            if not stream:
                time.sleep(0.01)
                continue
            self.connections += 1
            self.connected.set()
            try:
                self._record(stream)
            finally:
                self._pulse.pa_simple_free(stream)

    def _record(self, stream):
        buffer = ctypes.create_string_buffer(self.CHUNK_SAMPLES * 2)
        error = ctypes.c_int()
        while not self._stop.is_set():
            if self._pulse.pa_simple_read(stream, buffer, len(buffer), error) < 0:
                return
            arrived = time.monotonic()
            self.latencies_ms.append(self._pulse.pa_simple_get_latency(stream, error) / 1000)
            self._chunks.append((arrived, array.array("h", buffer.raw)))

    def onsets(self):
        """The monotonic times (s) where sounds start: a chunk above the threshold after at
        least QUIET_S of quiet, a gap in the recording counting as quiet."""
        found = []
        last_loud = -math.inf
        for arrived, samples in list(self._chunks):
            if max(map(abs, samples)) >= self.THRESHOLD:
                if arrived - last_loud >= self.QUIET_S:
                    found.append(arrived)
                last_loud = arrived
        return found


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
    """One desktop session of the given kind with the given sound server (or none)."""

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
        self._make_private_home()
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
            self.sound = SoundServer(self, self._sound_kind, self._display_for_sound)
            self.sound.start()
        if not self.kind.wayland:
            self._start_desktop()
        if self.sound:
            self.recorder = Recorder(self.sound.address).__enter__()
            self.sound.release_sink()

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
            self.recorder.__exit__(None, None, None)
        mark = f"XDG_RUNTIME_DIR={self.env['XDG_RUNTIME_DIR']}".encode()
        super().__exit__(*exc)
        end_escaped(mark)
        return False

    def _make_private_home(self):
        home = self.dir / "home"
        home.mkdir()
        self.env["HOME"] = str(home)
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                     "XDG_CONFIG_DIRS", "PULSE_SERVER", "WAYLAND_DISPLAY", "DISPLAY"):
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
            self.start(installed(alternatives), env=self.env_for_programs())
        wait_for(self._window_manager_runs, START_TIMEOUT_S, "the window manager")
        if self.kind.settings_daemon:
            wait_for(self._xsettings, START_TIMEOUT_S, "the settings daemon")

    def _window_manager_runs(self):
        atom = self._x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        return self._root.get_full_property(atom, X.AnyPropertyType) is not None

    def _xsettings(self):
        """The XSettings the settings daemon publishes, raw, or None while none owns them."""
        owner = self._x.get_selection_owner(self._x.intern_atom("_XSETTINGS_S0"))
        if owner == X.NONE:
            return None
        settings = owner.get_full_property(self._x.intern_atom("_XSETTINGS_SETTINGS"),
                                           X.AnyPropertyType)
        return bytes(settings.value) if settings else None

    def wait_for_xsettings(self, *words):
        wait_for(lambda: all(word.encode() in (self._xsettings() or b"") for word in words),
                 START_TIMEOUT_S, f"the XSettings to hold {words}")

    # Processes --------------------------------------------------------------------------

    def start(self, command, env=None):
        name = Path(command[0]).name
        log = self.dir / f"{name}.log"
        return self._processes.start(command, log, env=env or self.env_for_programs())

    def end(self, process):
        self._processes.end(process)

    def env_for_programs(self, extra=None):
        return self._env(extra)

    def launch_timer(self, timer):
        """Starts the timer as the desktop starts a program: with the session's environment."""
        platform = "wayland" if self.kind.wayland else "xcb"
        extra = {"QT_QPA_PLATFORM": platform, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        if not self.sound:
            extra.update(no_sound_server(self.dir))
        return self.start([str(timer)], env=self._env(extra))

    def logs(self):
        return sorted(self.dir.glob("*.log"))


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
