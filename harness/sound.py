# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private sound server whose output is recorded, and where the sounds in the recording start.

The server is the kind the machine has, PulseAudio or PipeWire with its pulse server (and
WirePlumber, which links the streams), started as its user service starts it, with the system's
own configuration, in a runtime folder of its own: it never touches the user's server. One null
sink is added and made the default, so that every sound of its clients goes there, and its
monitor is recorded. Each chunk of the recording is stamped on CLOCK_MONOTONIC as it arrives, so
that the onsets of the sounds and the count's changes are on one clock.
"""

import array
import ctypes
import math
import os
import shutil
import signal
import subprocess
import threading
import time
from dataclasses import dataclass
from pathlib import Path

NULL_SINK = "alerts"
START_TIMEOUT_S = 20.0

COMMANDS = {
    "pulseaudio": (["pulseaudio", "--daemonize=no", "--exit-idle-time=-1"],),
    "pipewire": (["pipewire"], ["wireplumber"], ["pipewire-pulse"]),
}


def installed_kind():
    """The sound server the machine runs: PipeWire's where its pulse server is installed (it
    cannot be installed beside PulseAudio's as the desktop's own), PulseAudio otherwise."""
    return "pipewire" if shutil.which("pipewire-pulse") else "pulseaudio"


def _wait_for(probe, what):
    deadline = time.monotonic() + START_TIMEOUT_S
    while not probe():
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {START_TIMEOUT_S} s waiting for {what}")
        time.sleep(0.02)


class SoundServer:
    """The server's processes, its null sink and its address. env is the environment it is
    started in, whose XDG_RUNTIME_DIR and HOME are private to it (or to the session it belongs
    to)."""

    def __init__(self, processes, env, log_dir, kind=None):
        self.kind = kind or installed_kind()
        self._processes = processes
        self._env = dict(env)
        self._log_dir = Path(log_dir)
        self._started = []
        self.address = f"unix:{self._env['XDG_RUNTIME_DIR']}/pulse/native"
        # Set while the null sink is there to be recorded: PipeWire's pulse server (0.3) holds
        # every client's requests behind a record stream of a source that does not exist yet, so
        # the recorder waits for it rather than connect to a server still being set up.
        self._sink_ready = threading.Event()

    def client_env(self):
        """What a program needs in its environment to play its sounds here."""
        return {"PULSE_SERVER": self.address}

    def start(self):
        """Starts the server with the null sink as its default, held: a new null sink mixes
        ahead by two seconds until a stream asks for less, and only after those two seconds does
        a recorder hear it. Held until the recorder is on, the sink then starts at the recorder's
        short latency (see record and release_sink)."""
        if self.kind == "pipewire":
            self._configure_wireplumber()
        for command in COMMANDS[self.kind]:
            log = self._log_dir / f"{Path(command[0]).name}.log"
            self._started.append(self._processes.start(command, log, env=self._env))
        _wait_for(lambda: self._pactl("info"), f"{self.kind} to answer")
        # The server's own configuration may already have a default sink; ours is made default
        # only once the server's policy has settled, so that its choice does not come after.
        if not self._pactl("load-module", "module-null-sink", f"sink_name={NULL_SINK}"):
            raise RuntimeError("the null sink could not be loaded")
        _wait_for(lambda: self._pactl("set-default-sink", NULL_SINK) and self._default_is_ours(),
                  "the null sink to be the default")
        if not self._pactl("suspend-sink", NULL_SINK, "1"):
            raise RuntimeError("the null sink could not be held")
        self._sink_ready.set()

    def _configure_wireplumber(self):
        """WirePlumber 0.4 (Debian 12) ends at once where no logind runs (a clean root) when its
        Bluetooth monitor asks for the seat; the recorded server has no use for Bluetooth.
        WirePlumber 0.5 reads no such file and goes on without logind by itself."""
        config = Path(self._env.get("XDG_CONFIG_HOME") or Path(self._env["HOME"]) / ".config")
        folder = config / "wireplumber" / "bluetooth.lua.d"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "80-no-seat.lua").write_text('bluez_monitor.properties["with-logind"] = false\n')

    def release_sink(self):
        if not self._pactl("suspend-sink", NULL_SINK, "0"):
            raise RuntimeError("the null sink could not be released")

    def record(self):
        """Starts recording the null sink's monitor and lets the sink run; returns the Recorder,
        whose stop() the caller calls."""
        recorder = Recorder(self.address, self._sink_ready)
        recorder.start()
        self.release_sink()
        return recorder

    def freeze(self, stopped):
        """Stops every process of the server (SIGSTOP: alive, answering nothing), or lets them
        go on again."""
        for process in self._started:
            os.killpg(process.pid, signal.SIGSTOP if stopped else signal.SIGCONT)

    def kill(self):
        """Ends every process of the server at once, as a crash does."""
        self._sink_ready.clear()
        for process in reversed(self._started):
            self._processes.end(process)
        self._started.clear()

    def sink_latency_ms(self):
        """The null sink's latency as the server reports it: how far ahead of its clock it mixes."""
        sinks = self._run("list", "sinks") or ""
        ours = False
        for line in sinks.splitlines():
            line = line.strip()
            if line.startswith("Name:"):
                ours = line.split()[1] == NULL_SINK
            elif ours and line.startswith("Latency:"):
                return float(line.split()[1]) / 1000
        return math.nan

    def x11_bell_module_loaded(self):
        """PipeWire's: whether the module that plays the X bell's sound is loaded."""
        modules = subprocess.run(["pw-cli", "ls", "Module"], capture_output=True, text=True,
                                 env=self._env, check=True, timeout=10)
        return "libpipewire-module-x11-bell" in modules.stdout

    def _default_is_ours(self):
        result = self._run("get-default-sink")
        return result is not None and result.strip() == NULL_SINK

    def _pactl(self, *args):
        return self._run(*args) is not None

    def _run(self, *args):
        result = subprocess.run(["pactl", f"--server={self.address}", *args], capture_output=True,
                                text=True, env=self._env, check=False, timeout=10)
        return result.stdout if result.returncode == 0 else None


# The recording's samples and buffers, laid out as libpulse-simple takes them.
class _SampleFormat(ctypes.Structure):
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
        ctypes.POINTER(_SampleFormat), ctypes.c_void_p, ctypes.POINTER(_BufferAttr),
        ctypes.POINTER(ctypes.c_int)]
    library.pa_simple_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t,
                                       ctypes.POINTER(ctypes.c_int)]
    library.pa_simple_get_latency.restype = ctypes.c_uint64
    library.pa_simple_get_latency.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int)]
    library.pa_simple_free.argtypes = [ctypes.c_void_p]
    return library


RATE = 16000
CHUNK_SAMPLES = RATE // 100
THRESHOLD = 1000  # of 32767: far above the silence of a null sink, far below an alert
QUIET_S = 0.2  # a sound starts after at least this much quiet, however its level wavers
# The chunks within this time of a sound tell when its samples were mixed (see onsets).
CLOCK_WINDOW_S = 2.0
# Far more than a chunk waits on the way on a loaded machine, far less than a server that stood
# still owes when it goes on.
MAX_WAIT_S = 0.25


@dataclass(frozen=True)
class Chunk:
    """Samples as they arrived: when, on which connection, and the index of the first of them
    among that connection's samples."""

    arrived: float  # monotonic s
    connection: int
    first: int
    samples: array.array


def onsets(chunks, rate=RATE, threshold=THRESHOLD, quiet_s=QUIET_S):
    """The monotonic times (s) where sounds start: the first sample above the threshold after at
    least quiet_s of quiet, a gap in the recording (a new connection) counting as quiet.

    A chunk arrives some time after its last sample was mixed, by however long it waited on the
    way; the server mixes on the same clock, so the chunks that waited least, near the sound,
    give the time its samples were mixed: the onset is neither a chunk late nor delayed by a
    chunk that waited. A server that stood still (stopped, or starved of the processor) mixes
    what it owes in a burst, late: a chunk later than any wait on the way is timed by its own
    arrival."""
    found = []
    last_loud = None  # (connection, sample index)
    for chunk in chunks:
        if max(map(abs, chunk.samples), default=0) < threshold:
            continue
        for offset, sample in enumerate(chunk.samples):
            if abs(sample) < threshold:
                continue
            index = chunk.first + offset
            if (last_loud is None or last_loud[0] != chunk.connection
                    or index - last_loud[1] >= quiet_s * rate):
                found.append(_mixed_at(chunks, chunk, index, rate))
            last_loud = (chunk.connection, index)
    return found


def _mixed_at(chunks, holder, index, rate):
    """When the sample of the given index of holder's connection was mixed."""
    starts = [c.arrived - (c.first + len(c.samples)) / rate for c in chunks
              if c.connection == holder.connection
              and abs(c.arrived - holder.arrived) <= CLOCK_WINDOW_S]
    by_clock = min(starts) + index / rate
    return by_clock if holder.arrived - by_clock <= MAX_WAIT_S else holder.arrived


class Recorder:
    """Records the null sink's monitor on a thread of its own, in 10 ms chunks, each stamped with
    the monotonic time it arrived. A small fragment is also a small latency asked of the monitor,
    and so of the sink. The latency the stream reports is not taken off: for a monitor it is what
    the sink holds mixed ahead, which a new sound does not wait behind (the server rewinds and
    mixes it in at once). A sound server that goes away is connected to again as soon as it has
    its null sink again (sink_ready)."""

    def __init__(self, address, sink_ready):
        self._address = address.encode()
        self._sink_ready = sink_ready
        self._pulse = _pulse_simple()
        self._chunks = []
        self._stop = threading.Event()
        self.connected = threading.Event()
        self.connections = 0
        self.latencies_ms = []
        self._thread = threading.Thread(target=self._run, daemon=True)

    def start(self):
        self._thread.start()
        if not self.connected.wait(START_TIMEOUT_S):
            self.stop()
            raise TimeoutError("the recorder could not connect to the sound server")

    def stop(self):
        self._stop.set()
        self._thread.join()

    def onsets(self):
        return onsets(list(self._chunks))

    def _connect(self):
        sample_format = _SampleFormat(format=3, rate=RATE, channels=1)  # PA_SAMPLE_S16LE
        attributes = _BufferAttr(maxlength=0xFFFFFFFF, tlength=0xFFFFFFFF, prebuf=0xFFFFFFFF,
                                 minreq=0xFFFFFFFF, fragsize=CHUNK_SAMPLES * 2)
        error = ctypes.c_int()
        return self._pulse.pa_simple_new(self._address, b"alert recorder", 2,  # RECORD
                                         f"{NULL_SINK}.monitor".encode(), b"alerts",
                                         sample_format, None, attributes, error)

    def _run(self):
        while not self._stop.is_set():
            if not self._sink_ready.wait(0.01):
                continue
            stream = self._connect()
            if not stream:
                time.sleep(0.01)
                continue
            self.connections += 1
            self.connected.set()
            try:
                self._record(stream, self.connections)
            finally:
                self._pulse.pa_simple_free(stream)

    def _record(self, stream, connection):
        buffer = ctypes.create_string_buffer(CHUNK_SAMPLES * 2)
        error = ctypes.c_int()
        first = 0
        while not self._stop.is_set():
            if self._pulse.pa_simple_read(stream, buffer, len(buffer), error) < 0:
                return
            arrived = time.monotonic()
            self.latencies_ms.append(self._pulse.pa_simple_get_latency(stream, error) / 1000)
            samples = array.array("h", buffer.raw)
            self._chunks.append(Chunk(arrived, connection, first, samples))
            first += len(samples)
