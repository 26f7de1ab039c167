# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private X desktop for driving one timer program as a user does, and watching it from outside.

Desktop starts, for one test, everything a user's desktop has and the program needs: a private X
server at 96 dots per inch (harness.xserver), a session bus on
which the accessibility bus is started, and the bell listener xprobe. It then starts the program
on the xcb platform with accessibility switched on. Everything it started is ended when the
`with` block is left, also on a failed check, an exception, SIGTERM or SIGINT; every child is
also tied to this process (harness.processes), so that nothing outlives a test that is killed.

What the program shows is only ever observed from outside:
  - texts through the accessibility tree (AT-SPI), read afresh on every call, never cached. Qt
    gives a label's plain text as its accessible name; it drops a single '&' (a mnemonic mark),
    so texts with '&' are not read faithfully and the tests use none;
  - colours and visibility from the screen's pixels;
  - bells from the X server's XKB bell notifications, as reported by xprobe.
Input goes through the X server's XTest extension (xdotool): pointer clicks at widget centres,
typing, Tab and the space bar.

Positions are given as the programs' layout gives them: twips within the window's client area,
15 twips to the pixel at 96 dpi.

A case that needs more of the desktop than that finds it here too: the X connection (Desktop.x),
the root window (Desktop.root), a window's own X window and its id (Window.x_window), and
processes started in the desktop's environment and ended with it (Desktop.start,
Desktop.env_for_programs).
"""

import contextlib
import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import zlib
from dataclasses import dataclass
from pathlib import Path

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
from Xlib import X  # noqa: E402
from Xlib import display as xdisplay  # noqa: E402

from harness.processes import Processes, raise_on_signal  # noqa: E402
from harness.xserver import XServerFailed, set_xft_dpi, start_xvfb  # noqa: E402

TWIPS_PER_PIXEL = 15
SCREEN = "1024x768x24"
START_TIMEOUT_S = 20.0
POLL_S = 0.02


class CheckFailed(AssertionError):
    """A check on what the program showed or did failed."""


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def wait_for(probe, timeout_s, what):
    """Polls probe() until it returns a truthy value, which is returned; fails after timeout_s."""
    deadline = time.monotonic() + timeout_s
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise CheckFailed(f"timed out after {timeout_s} s waiting for {what}")
        time.sleep(POLL_S)


def now_ms():
    return time.monotonic() * 1000.0


@dataclass(frozen=True)
class Rect:
    """A rectangle in pixels."""

    left: int
    top: int
    width: int
    height: int

    @classmethod
    def from_twips(cls, left, top, width, height):
        def px(twips):
            return round(twips / TWIPS_PER_PIXEL)

        return cls(px(left), px(top), px(width), px(height))

    def moved(self, dx, dy):
        return Rect(self.left + dx, self.top + dy, self.width, self.height)

    def inset(self, pixels):
        return Rect(self.left + pixels, self.top + pixels,
                    self.width - 2 * pixels, self.height - 2 * pixels)

    @property
    def centre(self):
        return self.left + self.width // 2, self.top + self.height // 2


def rgb(hex_text):
    value = int(hex_text.lstrip("#"), 16)
    return (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF


@dataclass(frozen=True)
class Bell:
    server_ms: int
    received_ms: float


def no_sound_server(folder):
    """The environment of a program that can reach no sound server and no sound card.

    The programs fall back to the X bell where no sound can be played; the bells are counted, so
    the tests take the sound away for certain, also on a machine with a sound server or a card:
    the sound server's address is a socket that does not exist (which also keeps a client from
    starting a server of its own), and the sound card library reads an empty configuration.
    """
    return {"PULSE_SERVER": f"unix:{folder}/no-sound-server", "ALSA_CONFIG_PATH": os.devnull}


def unmount_below(folder):
    """Unmounts what was mounted inside the folder. On a GNOME machine the session bus starts
    GVfs's and the document portal's file systems in the runtime folder; once their processes
    have ended, those mounts are dead, and the folder cannot be removed until they are gone."""
    prefix = f"{os.path.realpath(folder)}/"
    with open("/proc/self/mounts") as mounts:
        points = [line.split()[1] for line in mounts]
    # /proc/self/mounts writes a blank in a mount point as \040.
    points = [point.replace("\\040", " ") for point in points if point.startswith(prefix)]
    unmount = shutil.which("fusermount3") or shutil.which("fusermount")
    for point in reversed(points):
        command = [unmount, "-u", "-z", point] if unmount else ["umount", "-l", point]
        subprocess.run(command, check=False, capture_output=True)


class Desktop:
    """One X server with a session bus and a bell listener, for one test."""

    def __init__(self, xprobe, screen=SCREEN):
        self.xprobe = Path(xprobe)
        self.screen = screen
        self._work_dir = tempfile.TemporaryDirectory(prefix="e2e-")
        self.dir = Path(self._work_dir.name)
        self._processes = Processes()
        self.env = {}
        self._bell_log = self.dir / "bells.txt"

    def __enter__(self):
        signal.signal(signal.SIGTERM, raise_on_signal)
        signal.signal(signal.SIGINT, raise_on_signal)
        try:
            self._start()
        except BaseException:
            self._processes.end_all()
            raise
        return self

    def __exit__(self, *exc):
        with contextlib.suppress(Exception):  # the server may have gone already
            self.x.close()
        self._processes.end_all()
        unmount_below(self.dir)
        self._work_dir.cleanup()
        return False

    # Start-up -----------------------------------------------------------------------------

    def _start(self):
        self._make_private_folders()
        self._make_runtime_dir()
        self._start_x_server()
        self._set_dpi()
        self._start_session_bus()
        self._start_bell_listener()

    def _make_private_folders(self):
        """Whatever the programs and the desktop write goes to folders of the test's, never the
        user's: their window manager's settings, keyrings, portals' databases and sessions.
        Home and cache are shared by a run of the suite when it names one (SAYAC_TEST_HOME), so
        that fontconfig builds its cache once; configuration, data and state are this test's,
        as the tests run side by side."""
        home = Path(os.environ.get("SAYAC_TEST_HOME") or self.dir / "home")
        home.mkdir(exist_ok=True)
        self.env["HOME"] = str(home)
        self.env["XDG_CACHE_HOME"] = str(home / ".cache")
        for name, folder in (("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data-home"),
                             ("XDG_STATE_HOME", "state")):
            (self.dir / folder).mkdir()
            self.env[name] = str(self.dir / folder)
        os.environ.update(self.env)

    def _make_runtime_dir(self):
        runtime_dir = self.dir / "runtime"
        runtime_dir.mkdir(mode=0o700)
        self.env["XDG_RUNTIME_DIR"] = str(runtime_dir)
        os.environ.update(self.env)

    def _start_x_server(self):
        try:
            self.env["DISPLAY"] = start_xvfb(self._processes, self.dir / "xvfb.log", self.screen)
        except XServerFailed as error:
            raise CheckFailed(str(error)) from error
        os.environ.update(self.env)
        self.x = xdisplay.Display(self.env["DISPLAY"])
        self.root = self.x.screen().root

    def _set_dpi(self):
        set_xft_dpi(self.env_for_programs())

    def _start_session_bus(self):
        bus = self._processes.start(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            self.dir / "dbus.log", stdout=subprocess.PIPE, env=self.env_for_programs())
        address = bus.stdout.readline().decode().strip()
        check(address, "the session bus did not start (see dbus.log)")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # The accessibility client of this process reads the bus address from the environment.
        os.environ.update(self.env)

    def _start_bell_listener(self):
        with open(self._bell_log, "w") as bells:
            self._processes.start([str(self.xprobe)], self.dir / "xprobe.log", stdout=bells,
                                  env=self.env_for_programs())
        wait_for(lambda: self._bell_log.read_text().startswith("ready"), START_TIMEOUT_S,
                 "the bell listener")

    # What runs on the desktop -----------------------------------------------------------------

    def env_for_programs(self, extra=None):
        """The environment a program on this desktop has (its display, session bus, runtime and
        private folders), with extra over it."""
        env = dict(os.environ)
        env.update(self.env)
        env.update(extra or {})
        return env

    def start(self, command, env=None, log=None):
        """Starts a process on this desktop, in its environment unless env is given, with its
        standard error in log (a file of the desktop's folder, by default the command's name and
        .log); it is ended with the desktop, if it has not been before."""
        log = log or f"{Path(command[0]).name}.log"
        return self._processes.start(command, self.dir / log, env=env or self.env_for_programs())

    def end(self, process):
        """Ends a process started on this desktop at once, as a crash would."""
        self._processes.end(process)

    def window_manager_runs(self):
        """Whether a window manager says it runs: its check window is named on the root."""
        atom = self.x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        return self.root.get_full_property(atom, X.AnyPropertyType) is not None

    # Programs -----------------------------------------------------------------------------

    def launch(self, program, caption, extra_env=None):
        """Starts the program on this desktop and returns its window once it shows."""
        env = self.env_for_programs({"QT_QPA_PLATFORM": "xcb",
                                     "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                                     **no_sound_server(self.dir), **(extra_env or {})})
        name = Path(program).name
        process = self.start([str(program)], env=env)
        window = wait_for(lambda: self._find_window(caption), START_TIMEOUT_S,
                          f"the window '{caption}' of {name}")
        # There is no window manager: give the new window the keyboard focus, as one would.
        self.xdotool("windowfocus", "--sync", str(window.id))
        return Window(self, process, name, window)

    def _find_window(self, caption):
        for child in self.root.query_tree().children:
            if (child.get_attributes().map_state == X.IsViewable
                    and child.get_wm_name() == caption):
                return child
        return None

    # Bells -------------------------------------------------------------------------------

    def bells(self):
        """Every bell rung on this display since the listener became ready."""
        found = []
        for line in self._bell_log.read_text().splitlines():
            words = line.split()
            if len(words) == 3 and words[0] == "bell":
                found.append(Bell(int(words[1]), float(words[2])))
        return found

    # Input -------------------------------------------------------------------------------

    def set_keyboard_layout(self, layout):
        """The keyboard's layout, e.g. "tr", whose keys then type its letters directly."""
        subprocess.run(["setxkbmap", layout], check=True, env=self.env_for_programs())

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], check=True, env=self.env_for_programs())

    # Screen ------------------------------------------------------------------------------

    def pixels(self, rect):
        """The rectangle's pixels as a list of (r, g, b), row by row."""
        image = self.root.get_image(rect.left, rect.top, rect.width, rect.height, X.ZPixmap,
                                     0xFFFFFFFF)
        data = image.data
        # Depth 24 comes as 32 bits a pixel, blue first.
        return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]

    def screen_rect(self):
        screen = self.x.screen()
        return Rect(0, 0, screen.width_in_pixels, screen.height_in_pixels)

    def save_png(self, rect, path):
        rows = []
        pixels = self.pixels(rect)
        for y in range(rect.height):
            row = pixels[y * rect.width:(y + 1) * rect.width]
            rows.append(b"\x00" + bytes(channel for pixel in row for channel in pixel))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", rect.width, rect.height, 8, 2, 0, 0, 0)
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                         + chunk(b"IDAT", zlib.compress(b"".join(rows)))
                         + chunk(b"IEND", b""))


class Window:
    """The program's one window, as a user sees and operates it."""

    def __init__(self, desktop, process, name, x_window):
        self.desktop = desktop
        self.process = process
        self.name = name
        self.x_window = x_window
        origin = x_window.translate_coords(desktop.root, 0, 0)
        self.origin = (-origin.x, -origin.y)
        geometry = x_window.get_geometry()
        self.client = Rect(self.origin[0], self.origin[1], geometry.width, geometry.height)
        self._accessible = wait_for(self._find_accessible, START_TIMEOUT_S,
                                    f"{name} in the accessibility tree")

    # Where things are ----------------------------------------------------------------------

    def on_screen(self, twips_rect):
        """A rectangle of the layout (twips within the client area) on the screen, in pixels."""
        return Rect.from_twips(*twips_rect).moved(*self.origin)

    # Accessibility --------------------------------------------------------------------------

    def _find_accessible(self):
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            if application is not None and application.get_name() == self.name:
                # Every read goes to the program; nothing is served from a stale copy.
                Atspi.Accessible.set_cache_mask(application, Atspi.Cache.NONE)
                return application
        return None

    def accessibles(self):
        """Every widget of the window in the accessibility tree, read afresh."""
        return self._descendants(self._accessible)

    def _descendants(self, node):
        for index in range(node.get_child_count()):
            child = node.get_child_at_index(index)
            if child is not None:
                yield child
                yield from self._descendants(child)

    def accessible_at(self, twips_rect, role):
        """The widget of the given AT-SPI role (e.g. 'label', 'text') that covers the rectangle."""
        wanted = self.on_screen(twips_rect)

        def find():
            for node in self.accessibles():
                if node.get_role_name() != role:
                    continue
                extents = node.get_extents(Atspi.CoordType.SCREEN)
                if (abs(extents.x - wanted.left) <= 1 and abs(extents.y - wanted.top) <= 1
                        and abs(extents.width - wanted.width) <= 1
                        and abs(extents.height - wanted.height) <= 1):
                    return node
            return None

        return wait_for(find, START_TIMEOUT_S, f"a {role} at {wanted}")

    # Input -------------------------------------------------------------------------------

    def click(self, twips_rect):
        """A left click at the centre of the rectangle, as the pointer makes it."""
        x, y = self.on_screen(twips_rect).centre
        self.desktop.xdotool("mousemove", str(x), str(y), "click", "1")

    def key(self, *keys):
        self.desktop.xdotool("key", "--clearmodifiers", *keys)

    def type(self, text):
        self.desktop.xdotool("type", "--delay", "1", "--", text)

    # Screen ------------------------------------------------------------------------------

    def colour_share(self, twips_rect, colour, inset=3):
        """The share of the rectangle's pixels (inset from its edges) that have the colour."""
        pixels = self.desktop.pixels(self.on_screen(twips_rect).inset(inset))
        wanted = rgb(colour)
        return sum(1 for pixel in pixels if pixel == wanted) / len(pixels)

    def shows_colour(self, twips_rect, colour, share=0.5):
        return self.colour_share(twips_rect, colour) >= share

    def ink_columns(self, twips_rect, ink):
        """How many pixel columns of the rectangle hold at least one pixel of the ink colour."""
        rect = self.on_screen(twips_rect)
        pixels = self.desktop.pixels(rect)
        wanted = rgb(ink)
        return sum(1 for x in range(rect.width)
                   if any(pixels[y * rect.width + x] == wanted for y in range(rect.height)))

    def screenshot(self, path):
        self.desktop.save_png(self.client, path)

    def alive(self):
        return self.process.poll() is None

    # What the window tells the desktop about itself ------------------------------------------

    def wm_class(self):
        """The window's WM_CLASS as (instance, class), by which a dock finds its launcher."""
        return self.x_window.get_wm_class()

    def has_own_icon(self):
        """Whether the window sets an icon of its own (_NET_WM_ICON) over its launcher's."""
        atom = self.desktop.x.intern_atom("_NET_WM_ICON")
        return self.x_window.get_full_property(atom, X.AnyPropertyType) is not None
