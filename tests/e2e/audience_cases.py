# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The audience view, driven on a real X server: F5 shows the count alone, full screen on the
monitor that is not the operator's, while the operator window stays as it is; F5 or Esc closes
it again. The monitors are RandR monitors of one X screen (harness.monitors): a laptop's panel on
the left, a projector on its right, and the server's own monitor of the whole screen beside them.

The window manager used here (xfwm4) knows only the whole X screen as its monitor, so the cases
with it are those of one monitor, where the whole screen is the view's monitor.

The view is found by its title; what it shows is read from the accessibility tree (its count's
accessible name is the shown text, its banner's is "SÜRE DOLDU") and from the screen's pixels.
"""

import json
import os
import shutil
import subprocess
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

from Xlib import X
from Xlib import display as xdisplay
from Xlib import error as xerror

import fixed_timer_cases as fixed
import selector_cases as selector
from fullscreen_cases import XFWM, start_window_manager, steady_ink_height
from harness.desktop import Atspi, CheckFailed, Rect, Window, check, rgb, wait_for
from harness.monitors import (ONE_SCREEN, PANEL, PROJECTOR, SIDE_BY_SIDE, SIDE_BY_SIDE_SCREEN,
                              Monitors)
from harness.watch import WAIT_S, CountWatch, NameChanges, bell_texts, countdown

BANNER = "SÜRE DOLDU"
# How long the windows stay as they are before every press is taken to have been answered.
ANSWERED_S = 2.5
# A held key repeats after a tenth of a second; it is held for fifteen times as long, so that
# the server repeats it even on a machine hard at work.
REPEAT_DELAY_MS = 100
REPEAT_HELD_S = 1.5


@dataclass(frozen=True)
class Program:
    """What the cases need of one program: its operator window's caption, the audience view's
    title, the operator's count display (twips), the faces and ink the view shows, the button
    that resumes after expiry, and the button (if any) that puts a count on an empty display."""

    caption: str
    view_title: str
    count: tuple
    face: str
    ink: str
    banner_face: str
    resume: tuple
    shows_count: tuple = None


def fixed_timer(profile_title):
    return Program(fixed.CAPTION, f"{fixed.CAPTION} · {profile_title} · İzleyici ekranı",
                   fixed.LABEL1, fixed.COUNT_FACE, fixed.COUNT_INK, fixed.BANNER_FACE,
                   fixed.COMMAND3)


PROGRAMS = {
    "peldoran": fixed_timer("PELDORAN"),  # its profile's title has a leading blank
    "ristemon": fixed_timer("RISTEMON"),
    "orvandel": fixed_timer("ORVANDEL"),  # five leading blanks
    "joravent": fixed_timer("JORAVENT"),
    "velborin": Program(selector.CAPTION, "VELBORIN · İzleyici ekranı", selector.LABEL1,
                        selector.COUNT_FACE, selector.COUNT_INK, selector.BANNER_FACE,
                        selector.COMMAND3, selector.COMMAND4),
}


# The windows from outside ----------------------------------------------------------------------

def title_of(desktop, x_window):
    x = desktop.x
    prop = x_window.get_full_property(x.intern_atom("_NET_WM_NAME"), x.intern_atom("UTF8_STRING"))
    if prop is None:
        return None
    value = prop.value
    return value.decode("utf-8", "replace") if isinstance(value, bytes) else value


def program_windows(desktop, node=None, depth=0):
    """Every window on the root and one level below it (a window manager's frames hold the
    programs' windows there)."""
    node = node or desktop.root
    try:
        children = node.query_tree().children
    except xerror.XError:  # gone meanwhile
        return
    for child in children:
        yield child
        if depth == 0:
            yield from program_windows(desktop, child, 1)


def rect_of(desktop, x_window):
    origin = x_window.translate_coords(desktop.root, 0, 0)
    size = x_window.get_geometry()
    return Rect(-origin.x, -origin.y, size.width, size.height)


def shown_views(desktop, title):
    """Where each view window that the X server shows is: none while the view is closed or
    waiting for a monitor, one while it shows. Any other answer is a view half made or twice."""
    shown = []
    for x_window in program_windows(desktop):
        try:
            if (title_of(desktop, x_window) == title
                    and x_window.get_attributes().map_state == X.IsViewable):
                shown.append((x_window, rect_of(desktop, x_window)))
        except xerror.XError:
            continue
    return shown


def overlaps(one, other):
    return (one.left < other.left + other.width and other.left < one.left + one.width
            and one.top < other.top + other.height and other.top < one.top + one.height)


def is_full_screen(desktop, x_window):
    x = desktop.x
    states = x_window.get_full_property(x.intern_atom("_NET_WM_STATE"), X.AnyPropertyType)
    return states is not None and x.intern_atom("_NET_WM_STATE_FULLSCREEN") in states.value


class Landings:
    """Every place a view window was shown at, from the X server's own notifications of the
    root's windows (without a window manager the programs' windows are the root's): a view that
    shows for a moment where it must not is seen, however short the moment."""

    def __init__(self, desktop, title):
        self._desktop = desktop
        self._title = title
        self._x = xdisplay.Display(desktop.env["DISPLAY"])
        root = self._x.screen().root
        root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self._x.sync()
        self._windows = {}  # id: [mapped, Rect]
        for child in root.query_tree().children:
            geometry = child.get_geometry()
            self._windows[child.id] = [child.get_attributes().map_state == X.IsViewable,
                                       Rect(geometry.x, geometry.y, geometry.width,
                                            geometry.height)]
        self.landings = []

    def read(self):
        """Takes in the notifications that came; returns every place a view was shown at."""
        while self._x.pending_events():
            event = self._x.next_event()
            state = self._windows.setdefault(event.window.id, [False, Rect(0, 0, 0, 0)])
            if event.type == X.CreateNotify:
                state[1] = Rect(event.x, event.y, event.width, event.height)
            elif event.type == X.MapNotify:
                state[0] = True
            elif event.type == X.UnmapNotify:
                state[0] = False
            elif event.type == X.ConfigureNotify:
                state[1] = Rect(event.x, event.y, event.width, event.height)
            else:
                continue
            if state[0] and title_of(self._desktop, self._desktop.x.create_resource_object(
                    "window", event.window.id)) == self._title:
                self.landings.append(state[1])
        return self.landings

    def close(self):
        self._x.close()


class View:
    """The open audience view as the accessibility tree shows it."""

    def __init__(self, program_name, title):
        self.top = wait_for(lambda: find_top(program_name, title), WAIT_S,
                            f"the view '{title}' in the accessibility tree")

    def nodes(self):
        return list(descendants(self.top))

    def count_showing(self, text):
        """The view's count, found as the widget whose name is the count's text: a text, or a
        function that reads it afresh (the operator's count, which may tick meanwhile)."""
        def find():
            wanted = text() if callable(text) else text
            return next((node for node in self.nodes() if node.get_name() == wanted), None)

        return wait_for(find, WAIT_S, f"the view's count showing {text!r}")

    def banner_shows(self):
        for node in self.nodes():
            if node.get_name() == BANNER:
                return node.get_state_set().contains(Atspi.StateType.SHOWING)
        return False

    def texts(self):
        """Every text the view shows but the banner's."""
        return [node.get_name() for node in self.nodes() if node.get_name() not in ("", BANNER)]


def find_top(program_name, title):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is None or application.get_name() != program_name:
            continue
        Atspi.Accessible.set_cache_mask(application, Atspi.Cache.NONE)
        for top_index in range(application.get_child_count()):
            top = application.get_child_at_index(top_index)
            if top is not None and top.get_name() == title:
                return top
    return None


def descendants(node):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield child
            yield from descendants(child)


def rows_with(desktop, rect, colour):
    """The rows of the rectangle, from its top, that hold a pixel of the colour."""
    pixels = desktop.pixels(rect)
    wanted = rgb(colour)
    return [y for y in range(rect.height)
            if wanted in pixels[y * rect.width:(y + 1) * rect.width]]


# The operator window ---------------------------------------------------------------------------

class Operator:
    """The program's operator window on the panel, its count followed from the start."""

    def __init__(self, desktop, program, window_manager=None, show_count=True):
        self.desktop = desktop
        self.program = PROGRAMS[program.name]
        self.name = program.name
        self.names = NameChanges()  # before the program starts, so that it hears of the listener
        window = desktop.launch(program, self.program.caption)
        if window_manager:
            start_window_manager(desktop, window_manager)
        desktop.xdotool("windowmove", "--sync", str(window.x_window.id), "100", "100")

        def moved():
            rect = rect_of(desktop, window.x_window)
            return rect.left >= 100 and rect.top >= 100

        wait_for(moved, WAIT_S, "the operator window on the panel")
        # Its place on the screen, which clicks are made at, is the one it has now.
        self.window = Window(desktop, window.process, window.name, window.x_window)
        if show_count and self.program.shows_count:
            self.window.click(self.program.shows_count)
        self.count_label = self.window.accessible_at(self.program.count, "label")
        self.count = CountWatch(self.count_label, self.names)
        self.rect = self.geometry()

    def geometry(self):
        return rect_of(self.desktop, self.window.x_window)

    def press(self, key, times=1, on=None):
        """Presses the key in the operator window, or in the window on (an X window)."""
        target = on or self.window.x_window
        self.desktop.xdotool("windowfocus", "--sync", str(target.id))
        self.desktop.xdotool("key", "--clearmodifiers", "--delay", "30", *([key] * times))

    def views(self):
        return shown_views(self.desktop, self.program.view_title)

    def wait_view_on(self, monitor, what):
        """Waits until the one view shows, covering the monitor; returns its X window."""
        seen = []

        def on_monitor():
            seen[:] = self.views()
            return len(seen) == 1 and seen[0][1] == monitor and seen[0][0]

        try:
            return wait_for(on_monitor, WAIT_S, f"the view covering {monitor} {what}")
        except CheckFailed as error:
            raise CheckFailed(f"{error}; shown: {[rect for _, rect in seen]}") from error

    def wait_view_closed(self, what):
        try:
            wait_for(lambda: not self.views(), WAIT_S, f"the view gone {what}")
        except CheckFailed as error:
            raise CheckFailed(f"{error}; shown: {[rect for _, rect in self.views()]}") from error

    def check_unchanged(self, what):
        now = self.geometry()
        check(now == self.rect, f"the operator window moved from {self.rect} to {now} {what}")

    def view(self):
        return View(self.name, self.program.view_title)

    def view_count(self, view):
        """The view's count, found showing the operator's count."""
        return view.count_showing(self.count_label.get_name)

    def check_same_text(self, view_count, what):
        """The view's count reads the operator's: a reading of it between two equal readings of
        the operator's is of the same tick, as both change in one step of the program."""
        def reading():
            before = self.count_label.get_name()
            shown = view_count.get_name()
            return (before, shown) if self.count_label.get_name() == before else None

        operator_text, view_text = wait_for(reading, WAIT_S, "a reading between ticks")
        check(view_text == operator_text,
              f"the view shows {view_text!r} while the operator window shows {operator_text!r} "
              f"{what}")

    def check_follows(self, view_count, monitor, what):
        """The view covers the monitor with the count's face, and shows the operator's text."""
        self.check_same_text(view_count, what)
        band = Rect(monitor.left, monitor.top + monitor.height // 4, monitor.width,
                    monitor.height // 2)
        check(rows_with(self.desktop, band, self.program.face),
              f"the view shows no {self.program.face} face {what}")


def open_view(operator, monitor, key="F5"):
    operator.press(key)
    x_window = operator.wait_view_on(monitor, f"after {key}")
    view = operator.view()
    return x_window, view


# The cases ---------------------------------------------------------------------------------------

def opens_beside(desktop, program, artifacts):
    """F5 in the operator window on the panel: the view full screen on the projector, never on
    the server's monitor of the whole screen, with the program's class and a title of its own;
    its digits at least half the height, its text the operator's; the operator window as it was.
    Esc in the view and F5 in the operator window close it, Shift+F5 opens it as F5 does; with
    the operator window full screen,
    the first Esc closes the view and the second leaves full screen."""
    monitors = Monitors(desktop)
    monitors.set_all(SIDE_BY_SIDE)
    listed = monitors.listed()
    check(len(listed) == 3 and desktop.screen_rect() in listed.values(),
          f"the server lists {listed}, not the two monitors beside its own of the whole screen")
    operator = Operator(desktop, program)
    x_window, view = open_view(operator, PROJECTOR)
    operator.check_unchanged("when the view opened")
    check(x_window.get_wm_class() == operator.window.wm_class(),
          f"the view's class {x_window.get_wm_class()} is not the program's "
          f"{operator.window.wm_class()}")
    count = operator.view_count(view)
    operator.check_follows(count, PROJECTOR, "on opening")
    digits = steady_ink_height(desktop, PROJECTOR, operator.program.ink)
    check(digits >= PROJECTOR.height // 2, f"the digits are {digits} pixels high on a "
                                           f"{PROJECTOR.height} pixel high monitor")
    desktop.save_png(PROJECTOR, artifacts / "screenshots" / f"{program.name}.audience.png")

    operator.press("Escape", on=x_window)
    operator.wait_view_closed("after Esc in the view")
    open_view(operator, PROJECTOR, "shift+F5")  # what presenter remotes send
    operator.press("F5")
    operator.wait_view_closed("after F5 in the operator window")
    operator.check_unchanged("after the view closed")

    operator.press("F11")
    wait_for(lambda: operator.geometry() == PANEL, WAIT_S, "the operator window full screen")
    open_view(operator, PROJECTOR)
    operator.press("Escape")
    operator.wait_view_closed("after the first Esc")
    hold_at(operator, PANEL, "after the first Esc, which left full screen too")
    operator.press("Escape")
    wait_for(lambda: operator.geometry() == operator.rect, WAIT_S,
             "the second Esc to give the operator window back")
    check(operator.window.alive(), "the program ended")


def follows_to_overtime(desktop, program, artifacts):
    """The view follows the count: the same text at several ticks, 0 with the banner at expiry,
    and, resumed after it, -1 and -2 with the banner; every value once, in order. The warnings
    ring once each, not once for each window."""
    Monitors(desktop).set_all(SIDE_BY_SIDE)
    operator = Operator(desktop, program)
    _, view = open_view(operator, PROJECTOR)
    view_count = operator.view_count(view)
    count = CountWatch(view_count, operator.names)
    first = count.text
    for value in range(int(first) - 1, int(first) - 4, -1):
        operator.count.until(str(value))
        operator.check_same_text(view_count, f"at {value}")
    count.until("0", int(first) + WAIT_S)
    wait_for(view.banner_shows, WAIT_S, "the view's banner at 0")
    check_banner_band(operator, "at expiry")
    operator.check_same_text(view_count, "at expiry")
    operator.window.click(operator.program.resume)
    count.until("-2")
    check(view.banner_shows(), "the view's banner went away on resuming after expiry")
    operator.count.until("-2")
    operator.check_same_text(view_count, "in overtime")
    texts = count.texts_from(first)
    check(texts == countdown(int(first), -2), f"the view showed {texts}")
    rung = bell_texts(operator.count.changes, desktop.bells())
    check(rung == countdown(9, -2), f"bells came with the counts {rung}, not once on each of "
                                    f"9..-2")


def check_banner_band(operator, what):
    """The banner's face shows on the projector, in its lowest quarter only."""
    rows = rows_with(operator.desktop, PROJECTOR, operator.program.banner_face)
    check(rows, f"the view shows no banner face {what}")
    check(rows[0] >= PROJECTOR.height * 3 // 4,
          f"the view's banner reaches {rows[0]} pixels from the top of {PROJECTOR.height} {what}")


def selector_run(desktop, program, artifacts):
    """velborin's view is empty while its display is; a typed 12 then runs to 0 in both
    windows, the banner in the view at 0, and ten bells for the two windows."""
    Monitors(desktop).set_all(SIDE_BY_SIDE)
    operator = Operator(desktop, program, show_count=False)
    operator.press("F5")
    operator.wait_view_on(PROJECTOR, "with an empty display")
    view = operator.view()
    check(operator.count.read() == "", f"the display shows {operator.count.read()!r}")
    check(view.texts() == [], f"the view shows {view.texts()} while the display is empty")
    operator.window.click(selector.TEXT1)
    operator.window.key("ctrl+a", "BackSpace")
    operator.window.type("12")
    operator.window.click(selector.COMMAND7)
    count = CountWatch(view.count_showing("12"), operator.names)
    operator.window.click(selector.START)
    count.until("0", 12 + WAIT_S)
    wait_for(view.banner_shows, WAIT_S, "the view's banner at 0")
    check_banner_band(operator, "at expiry")
    count.hold(selector.QUIET_S)
    texts = count.texts_from("12")
    check(texts == countdown(12), f"the view showed {texts}")
    rung = bell_texts(operator.count.changes, desktop.bells())
    check(rung == countdown(9), f"bells came with the counts {rung}, not once on each of 9..0")


def projector_unplugged(desktop, program, artifacts):
    """The projector's monitor taken away: the view is hidden, never shown over the operator
    window, and comes back full screen on it when it is set again, showing the count. F5 while
    it waits closes it: the monitor set again then brings nothing, and F5 opens it there."""
    monitors = Monitors(desktop)
    monitors.set_all(SIDE_BY_SIDE)
    operator = Operator(desktop, program)
    open_view(operator, PROJECTOR)
    landings = Landings(desktop, operator.program.view_title)
    try:
        for turn in range(2):
            monitors.remove("PROJECTOR")
            operator.wait_view_closed("with the projector gone")
            if turn == 0:
                monitors.add("PROJECTOR", PROJECTOR)
                operator.wait_view_on(PROJECTOR, "with the projector back")
                view = operator.view()
                operator.check_follows(operator.view_count(view), PROJECTOR,
                                       "with the projector back")
        operator.press("F5")
        monitors.add("PROJECTOR", PROJECTOR)
        hold_closed(operator, "after F5 while it waited, with the projector back")
        open_view(operator, PROJECTOR)
        over = [rect for rect in landings.read() if overlaps(rect, operator.rect)]
        check(not over, f"the view showed over the operator window at {over}")
    finally:
        landings.close()
    operator.check_unchanged("through the monitors' changes")


def hold_at(operator, rect, what):
    """The operator window stays at rect for ANSWERED_S."""
    deadline = time.monotonic() + ANSWERED_S
    while time.monotonic() < deadline:
        now = operator.geometry()
        check(now == rect, f"the operator window went to {now} {what}")
        time.sleep(0.1)


def hold_closed(operator, what):
    deadline = time.monotonic() + ANSWERED_S
    while time.monotonic() < deadline:
        shown = operator.views()
        check(not shown, f"the view shows at {[rect for _, rect in shown]} {what}")
        time.sleep(0.1)


def one_monitor(desktop, program, artifacts, window_manager=None):
    """One monitor only: F5 puts the view full screen on it (through the window manager's full
    screen where there is one); F5 in the view closes it, and so does Esc."""
    operator = Operator(desktop, program, window_manager)
    screen = desktop.screen_rect()
    for key in ("F5", "Escape"):
        x_window, view = open_view(operator, screen)
        if window_manager:
            check(is_full_screen(desktop, x_window), "the window manager has no full screen "
                                                     "for the view")
        operator.check_follows(operator.view_count(view), screen, "on opening")
        operator.press(key, on=x_window)
        operator.wait_view_closed(f"after {key} in the view")
        operator.check_unchanged(f"after {key} in the view")
    check(operator.window.alive(), "the program ended")


def one_monitor_window_manager(desktop, program, artifacts):
    one_monitor(desktop, program, artifacts, XFWM)


def fast_presses(desktop, program, artifacts):
    """Fifty presses of F5 as fast as keys repeat leave the view closed, forty-nine leave it full
    screen on the one monitor showing the count: one view or none, never one half made; the
    window manager answers each in its own time."""
    operator = Operator(desktop, program, XFWM)
    screen = desktop.screen_rect()
    for times, monitor in ((50, None), (49, screen)):
        operator.press("F5", times)
        wait_settled(operator, monitor, f"after {times} presses")
        if monitor:
            operator.check_follows(operator.view_count(operator.view()), monitor,
                                   f"after {times} presses")
    operator.check_unchanged("after the presses")
    check(operator.window.alive(), "the program ended")


def held_key(desktop, program, artifacts):
    """F5 held down while the keyboard repeats it is one press: it closes the open view, which
    is not shown again meanwhile, and the view stays closed."""
    operator = Operator(desktop, program)
    x_window, _ = open_view(operator, desktop.screen_rect())
    maps = Maps(desktop, x_window)
    hold_key(operator, "F5")
    wait_settled(operator, None, "after F5 held down")
    check(maps.count() == 0, f"the view was shown {maps.count()} times while F5 was held down")


class Maps:
    """How often the X server has shown (mapped) a window since this was made."""

    def __init__(self, desktop, x_window):
        self._x = xdisplay.Display(desktop.env["DISPLAY"])
        self._x.create_resource_object("window", x_window.id).change_attributes(
            event_mask=X.StructureNotifyMask)
        self._x.sync()
        self._maps = 0

    def count(self):
        while self._x.pending_events():
            self._maps += self._x.next_event().type == X.MapNotify
        return self._maps


def hold_key(operator, key):
    """Holds the key down until the X server has repeated it, then lets it go."""
    desktop = operator.desktop
    subprocess.run(["xset", "r", "rate", str(REPEAT_DELAY_MS), "30"], check=True,
                   env=desktop.env_for_programs())
    desktop.xdotool("windowfocus", "--sync", str(operator.window.x_window.id))
    desktop.xdotool("keydown", key)
    time.sleep(REPEAT_HELD_S)
    operator.desktop.xdotool("keyup", key)


def wait_settled(operator, monitor, what):
    """Waits until the view covers the monitor (None: none shows) and stays so for ANSWERED_S."""
    wanted = [monitor] if monitor else []
    since = []

    def settled():
        if [rect for _, rect in operator.views()] != wanted:
            since.clear()
            return False
        since[:] = since or [time.monotonic()]
        return time.monotonic() - since[0] >= ANSWERED_S

    try:
        wait_for(settled, WAIT_S, f"the view at {wanted} {what}")
    except CheckFailed as error:
        raise CheckFailed(f"{error}; shown: {[rect for _, rect in operator.views()]}") from error


# Wayland -----------------------------------------------------------------------------------------

class Skip(Exception):
    """The case cannot run here; the reason is printed."""


def wayland_two_outputs(desktop, program, artifacts):
    """On a headless sway with two outputs, F5 puts the view full screen on the output that is
    not the operator window's, and F5 closes it; sway's tree tells where each window is. sway
    refuses to run as root: as root the case runs it and the program as a user of its own."""
    with SwayUser() as user, Sway(desktop, user) as sway:
        sway.start_program(program)
        operator = wait_for(lambda: sway.window(PROGRAMS[program.name].caption), WAIT_S,
                            "the operator window in sway's tree")
        sway.press("F5")
        title = PROGRAMS[program.name].view_title

        def view_full_screen():
            view = sway.window(title)
            return view if view and view["fullscreen"] else None

        view = wait_for(view_full_screen, WAIT_S, "the view full screen in sway's tree")
        operator = sway.window(PROGRAMS[program.name].caption)
        check(view["output"] != operator["output"],
              f"the view is on {view['output']}, the operator window's output")
        check(not operator["fullscreen"], "the operator window went full screen")
        check(view["app_id"] == operator["app_id"],
              f"the view's app id {view['app_id']} is not the program's {operator['app_id']}")
        sway.focus(PROGRAMS[program.name].caption)
        sway.press("F5")
        wait_for(lambda: sway.window(title) is None, WAIT_S, "the view gone after F5")


class SwayUser:
    """The user sway runs as: this one, or, as root, a throwaway user made for the case."""

    def __enter__(self):
        self.name = None
        if os.getuid() != 0:
            return self
        name = f"sayac-sway-{os.getpid()}"
        try:
            made = subprocess.run(["useradd", "--system", "--no-create-home", "--shell",
                                   "/usr/sbin/nologin", name], capture_output=True, text=True)
            why = made.stderr.strip() if made.returncode != 0 else None
        except OSError as error:
            why = str(error)
        if why:
            raise Skip(f"sway does not run as root, and no user could be made for it: {why}")
        self.name = name
        return self

    def __exit__(self, *exc):
        if self.name:
            subprocess.run(["userdel", self.name], capture_output=True)
        return False

    def command(self, args):
        return ["runuser", "-u", self.name, "--", *args] if self.name else list(args)


class Sway:
    """A headless sway with two outputs, in folders of its own that its user owns."""

    def __init__(self, desktop, user):
        self._desktop = desktop
        self._user = user
        # The desktop's own folder is this user's alone: sway's user could not reach its sockets.
        self._folder = Path(tempfile.mkdtemp(prefix="sayac-sway-"))
        self._folder.chmod(0o755)
        self._started = []
        runtime = self._folder / "runtime"
        runtime.mkdir(mode=0o700)
        for folder in ("home", "config"):
            (self._folder / folder).mkdir()
        if user.name:
            shutil.chown(self._folder, user.name)
            for path in self._folder.iterdir():
                shutil.chown(path, user.name)
        config = self._folder / "sway.config"
        config.write_text("xwayland disable\n")
        self.env = {"HOME": str(self._folder / "home"), "XDG_RUNTIME_DIR": str(runtime),
                    "XDG_CONFIG_HOME": str(self._folder / "config"),
                    "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
        self._start(["env", *self._assigned(
            {"WLR_BACKENDS": "headless", "WLR_HEADLESS_OUTPUTS": "2", "WLR_RENDERER": "pixman",
             "WLR_LIBINPUT_NO_DEVICES": "1"}), "sway", "--config", str(config)], "sway.log")
        self.socket = wait_for(lambda: next(iter(runtime.glob("sway-ipc.*.sock")), None), WAIT_S,
                               "sway's socket")
        self.wayland = wait_for(lambda: next(iter(runtime.glob("wayland-[0-9]")), None),
                                WAIT_S, "sway's Wayland socket").name
        outputs = json.loads(self._run(["swaymsg", "-t", "get_outputs"]))
        check(len(outputs) == 2, f"sway has {len(outputs)} outputs, not two")

    def _assigned(self, extra=None):
        return [f"{name}={value}" for name, value in {**self.env, **(extra or {})}.items()]

    def _clean_env(self):
        return {"PATH": self.env["PATH"], "LANG": os.environ.get("LANG", "C.UTF-8"),
                **({"LOCPATH": os.environ["LOCPATH"]} if "LOCPATH" in os.environ else {})}

    def _run(self, args):
        command = self._user.command(["env", *self._assigned({"SWAYSOCK": str(self.socket),
                                                              "WAYLAND_DISPLAY": self.wayland}),
                                      *args])
        return subprocess.run(command, check=True, capture_output=True, text=True,
                              env=self._clean_env()).stdout

    def start_program(self, program):
        if self._user.name and subprocess.run(self._user.command(["test", "-x", str(program)]),
                                              check=False).returncode != 0:
            # A folder above the build is private: that user runs a copy, which links its own
            # libraries statically.
            copy = self._folder / program.name
            shutil.copy(program, copy)
            program = copy
        self._start(["env", *self._assigned(
            {"WAYLAND_DISPLAY": self.wayland, "QT_QPA_PLATFORM": "wayland",
             "PULSE_SERVER": f"unix:{self._folder}/no-sound-server",
             "ALSA_CONFIG_PATH": os.devnull}), str(program)], f"{program.name}.wayland.log")

    def _start(self, args, log):
        self._started.append(self._desktop.start(self._user.command(args), env=self._clean_env(),
                                                 log=log))

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for process in reversed(self._started):
            self._desktop.end(process)
        shutil.rmtree(self._folder, ignore_errors=True)
        return False

    def window(self, title):
        """The window of the title in sway's tree: its output, full-screen state and app id."""
        tree = json.loads(self._run(["swaymsg", "-t", "get_tree"]))
        for output in tree.get("nodes", []):
            for node in nodes(output):
                if node.get("name") == title and node.get("app_id") is not None:
                    return {"output": output["name"], "fullscreen": node["fullscreen_mode"] != 0,
                            "app_id": node["app_id"]}
        return None

    def focus(self, title):
        self._run(["swaymsg", f'[title="^{title}$"] focus'])

    def press(self, key):
        # A bare press would reach the window as a key already held, before its keymap.
        self._run(["wtype", "-s", "800", "-k", key])


def nodes(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from nodes(child)


# The table ---------------------------------------------------------------------------------------

CASES = {
    "audience_opens": opens_beside,
    "audience_follows": follows_to_overtime,
    "audience_selector_follows": selector_run,
    "audience_projector_unplugged": projector_unplugged,
    "audience_one_monitor": one_monitor,
    "audience_one_monitor_window_manager": one_monitor_window_manager,
    "audience_fast_presses": fast_presses,
    "audience_held_key": held_key,
    "audience_wayland": wayland_two_outputs,
}
SCREENS = {case: SIDE_BY_SIDE_SCREEN for case in CASES}
SCREENS.update({"audience_one_monitor": ONE_SCREEN,
                "audience_one_monitor_window_manager": ONE_SCREEN,
                "audience_fast_presses": ONE_SCREEN, "audience_held_key": ONE_SCREEN,
                "audience_wayland": ONE_SCREEN})
