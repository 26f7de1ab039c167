# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The screen kept awake while a timer counts in full screen, seen from the X server and the bus.

The X server's screensaver is set to start after a few seconds without input. It must not start
while the window counts in full screen, and must start as usual once the window leaves full
screen, once the count is stopped, and once the program is gone. On the session bus, stand-ins
for the desktop's screensaver service and the desktop portal see the same inhibitions asked for
and ended, also when one is granted only after the window has left full screen.
"""

import os
import signal
import threading
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402
from Xlib import X  # noqa: E402
from Xlib import display as xdisplay  # noqa: E402
from Xlib.ext import screensaver  # noqa: E402

from fixed_timer_cases import open_window  # noqa: E402
from fullscreen_cases import XFWM, start_window_manager  # noqa: E402
from harness.desktop import POLL_S, check, wait_for  # noqa: E402

SAVER_AFTER_S = 2
# Long enough for the screensaver to have started twice over, were nothing holding it off.
AWAKE_S = 3 * SAVER_AFTER_S
# Only safety nets: for the screensaver to start, and for the program or the bus to answer.
SAVER_TIMEOUT_S = 30.0
ANSWER_TIMEOUT_S = 20.0
IDLE = 8  # the portal's flag for inhibiting the screensaver and idling


class Display:
    """The X server's screensaver and the window's size, on a connection of the test's own."""

    def __init__(self, desktop):
        self._x = xdisplay.Display(desktop.env["DISPLAY"])
        self._root = self._x.screen().root

    def set_saver_after(self, seconds):
        self._x.set_screen_saver(seconds, 0, X.DefaultBlanking, X.DefaultExposures)
        self._x.sync()

    def saver_active(self):
        return self._root.screensaver_query_info().state == screensaver.StateOn

    def check_saver_stays_off(self, what):
        deadline = time.monotonic() + AWAKE_S
        while time.monotonic() < deadline:
            check(not self.saver_active(), f"the screensaver started {what}")
            time.sleep(POLL_S)

    def check_saver_starts(self, what):
        wait_for(self.saver_active, SAVER_TIMEOUT_S, f"the screensaver to start {what}")

    def toggle_full_screen(self, window, full_screen):
        window.key("F11")
        screen = self._x.screen()
        screen_size = (screen.width_in_pixels, screen.height_in_pixels)

        def reached():
            geometry = window.x_window.get_geometry()
            return ((geometry.width, geometry.height) == screen_size) == full_screen

        wait_for(reached, ANSWER_TIMEOUT_S,
                 f"the window {'in' if full_screen else 'out of'} full screen")


def screen_saver(desktop, program, artifacts):
    """Held while counting full screen; let go on leaving it, on stopping, and when killed."""
    x = Display(desktop)
    x.set_saver_after(SAVER_AFTER_S)
    window, _count = open_window(desktop, program, artifacts)
    x.check_saver_starts("while the window counts, not full screen")

    x.toggle_full_screen(window, True)
    x.check_saver_stays_off("while counting full screen")
    x.toggle_full_screen(window, False)
    x.check_saver_starts("after leaving full screen")

    # The focus is on "BAŞTAN BAŞLA": Tab to "DURDUR" and stop.
    x.toggle_full_screen(window, True)
    x.check_saver_stays_off("while counting full screen again")
    window.key("Tab", "space")
    x.check_saver_starts("after the count stopped in full screen")

    # Resume, and end the program as a crash would: the X server lets go with its connection.
    window.key("Tab", "space")
    x.check_saver_stays_off("after resuming in full screen")
    os.killpg(window.process.pid, signal.SIGKILL)
    window.process.wait()
    x.check_saver_starts("after the program was killed in full screen")


def screen_saver_minimised(desktop, program, artifacts):
    """Let go while the full-screen window is minimised, with nothing on screen to keep awake;
    held again once it is back."""
    x = Display(desktop)
    x.set_saver_after(SAVER_AFTER_S)
    window, _count = open_window(desktop, program, artifacts)
    start_window_manager(desktop, XFWM)
    x.toggle_full_screen(window, True)
    x.check_saver_stays_off("while counting full screen")

    window_id = str(window.x_window.id)
    desktop.xdotool("windowminimize", "--sync", window_id)
    x.check_saver_starts("while the full-screen window is minimised")
    desktop.xdotool("windowactivate", "--sync", window_id)
    wait_for(lambda: window.x_window.get_attributes().map_state == X.IsViewable,
             ANSWER_TIMEOUT_S, "the window shown again")
    # Showing a window is no input, so the screensaver stays on until the pointer moves.
    desktop.xdotool("mousemove_relative", "--sync", "5", "5")
    wait_for(lambda: not x.saver_active(), SAVER_TIMEOUT_S, "the screensaver to end on input")
    x.check_saver_stays_off("once the full-screen window is back")


INTERFACES = """
<node>
  <interface name="org.freedesktop.ScreenSaver">
    <method name="Inhibit">
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="UnInhibit"><arg type="u" direction="in"/></method>
  </interface>
  <interface name="org.freedesktop.portal.Inhibit">
    <method name="Inhibit">
      <arg type="s" direction="in"/><arg type="u" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/>
    </method>
  </interface>
  <interface name="org.freedesktop.portal.Request">
    <method name="Close"/>
  </interface>
</node>
"""


class DesktopServices:
    """The desktop's screensaver service and portal, as far as inhibiting goes, on the session
    bus of the test's desktop. Each answers an Inhibit after `answer_after_s`; what they hold is
    the cookies and request objects granted and not yet ended."""

    def __init__(self, address):
        self._address = address
        self._lock = threading.Lock()
        self.asked = {"screensaver": 0, "portal": 0}
        self.held = {"screensaver": set(), "portal": set()}
        self.flags = []
        self.answer_after_s = 0.0
        self._granted = 0
        self.answered = 0
        self._ready = threading.Event()
        self._thread = threading.Thread(target=self._serve, daemon=True)

    def __enter__(self):
        self._thread.start()
        check(self._ready.wait(ANSWER_TIMEOUT_S), "the stand-in desktop services did not start")
        return self

    def __exit__(self, *exc):
        self._context.invoke_full(GLib.PRIORITY_DEFAULT, self._loop.quit)
        self._thread.join(ANSWER_TIMEOUT_S)
        return False

    def holding(self):
        with self._lock:
            return {name: len(held) for name, held in self.held.items()}

    def _serve(self):
        self._context = GLib.MainContext()
        self._context.push_thread_default()
        self._loop = GLib.MainLoop(self._context)
        self._bus = Gio.DBusConnection.new_for_address_sync(
            self._address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        self._nodes = Gio.DBusNodeInfo.new_for_xml(INTERFACES)
        self._export("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver")
        self._export("/org/freedesktop/portal/desktop", "org.freedesktop.portal.Inhibit")
        for name in ("org.freedesktop.ScreenSaver", "org.freedesktop.portal.Desktop"):
            self._bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                "org.freedesktop.DBus", "RequestName",
                                GLib.Variant("(su)", (name, 4)), None, 0, -1, None)
        self._ready.set()
        self._loop.run()

    def _export(self, path, interface):
        return self._bus.register_object(path, self._nodes.lookup_interface(interface),
                                         self._called, None, None)

    def _called(self, _bus, _sender, path, interface, method, arguments, invocation):
        with self._lock:
            if method == "Inhibit":
                kind = "portal" if interface.startswith("org.freedesktop.portal") else "screensaver"
                self.asked[kind] += 1
                if kind == "portal":
                    self.flags.append(arguments.unpack()[1])
                self._granted += 1
                answer = GLib.timeout_source_new(int(self.answer_after_s * 1000))
                answer.set_callback(self._grant, (invocation, kind, self._granted))
                answer.attach(self._context)
            elif method == "UnInhibit":
                self.held["screensaver"].discard(arguments.unpack()[0])
                invocation.return_value(None)
            elif method == "Close":
                self.held["portal"].discard(path)
                invocation.return_value(None)

    def _grant(self, grant):
        invocation, kind, number = grant
        with self._lock:
            self.answered += 1
            if kind == "screensaver":
                self.held[kind].add(number)
                invocation.return_value(GLib.Variant("(u)", (number,)))
            else:
                path = f"/org/freedesktop/portal/desktop/request/test/{number}"
                self._export(path, "org.freedesktop.portal.Request")
                self.held[kind].add(path)
                invocation.return_value(GLib.Variant("(o)", (path,)))
        return GLib.SOURCE_REMOVE


def desktop_inhibitions(desktop, program, artifacts):
    """The desktop's screensaver and portal asked while counting full screen, and let go."""
    x = Display(desktop)
    with DesktopServices(desktop.env["DBUS_SESSION_BUS_ADDRESS"]) as services:
        window, _count = open_window(desktop, program, artifacts)
        check(services.holding() == {"screensaver": 0, "portal": 0},
              f"inhibited while windowed: {services.holding()}")

        both = {"screensaver": 1, "portal": 1}
        x.toggle_full_screen(window, True)
        wait_for(lambda: services.holding() == both, ANSWER_TIMEOUT_S,
                 f"one inhibition of each while counting full screen, not {services.holding()}")
        check(services.flags == [IDLE], f"the portal was asked with flags {services.flags}")
        x.toggle_full_screen(window, False)
        wait_for(lambda: services.holding() == {"screensaver": 0, "portal": 0}, ANSWER_TIMEOUT_S,
                 f"the inhibitions ended after leaving full screen, not {services.holding()}")

        # Granted only once the window has left full screen: ended as soon as granted.
        services.answer_after_s = 2.0
        asked = dict(services.asked)
        x.toggle_full_screen(window, True)
        wait_for(lambda: all(services.asked[k] == asked[k] + 1 for k in asked), ANSWER_TIMEOUT_S,
                 "the inhibitions asked for again")
        x.toggle_full_screen(window, False)
        wait_for(lambda: services.answered == sum(services.asked.values()), ANSWER_TIMEOUT_S,
                 "the late answers to the inhibitions")
        wait_for(lambda: services.holding() == {"screensaver": 0, "portal": 0}, ANSWER_TIMEOUT_S,
                 f"the late inhibitions ended, not {services.holding()}")
        check(services.asked == {k: v + 1 for k, v in asked.items()},
              f"asked {services.asked} times in all")


CASES = {"screen_saver": screen_saver, "screen_saver_minimised": screen_saver_minimised,
         "desktop_inhibitions": desktop_inhibitions}
