# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The remote control, driven on a real X server with a private session bus: the keys a presenter
remote and a keyboard's media keys send, whichever widget has the focus, and each program's
service on the session bus, called as a launcher's action, a desktop's shortcut or a phone calls
it.

What a press or a call did is read from the program's own announcements of its state
(harness.bus), which come in the order the program made its changes. Each row of a table is a
press and what it must do to the state the row before left: the row is judged on everything the
program announced from that state until the state the press leads to. A row that must do nothing
has no state to wait for. A call's is judged as it is answered, since the answer comes after
what the call announced; a key's, while the clock counts, two ticks on; a key's on a stopped
clock, with the next row that does something, since the program handles that press after it.
"""

import subprocess
import time
from dataclasses import dataclass, replace

from gi.repository import GLib
from Xlib import X

from harness.bus import (ANY_ERROR, APPLICATION, INVALID_ARGS, NOT_SUPPORTED, PLAYER, Service,
                         State, StateLog)
from harness.desktop import Atspi, Window, check, no_sound_server, wait_for
from harness.watch import CountWatch, NameChanges, number

import fixed_timer_cases
import selector_cases
from fullscreen_cases import XFWM, geometry, start_window_manager

# How long a held key is held: the X server repeats it from a fifth of a second on (set below), so
# the window is sent many repeats, however late the X server gets to make them.
HELD_S = 1.0
# Only a safety net for the window to take a change of the desktop's.
SETTLE_S = 20.0


# What a row must do -----------------------------------------------------------------------------

def is_tick(before, after):
    return (before.counting and after.counting and number(before.text) is not None
            and number(after.text) == number(before.text) - 1)


@dataclass(frozen=True)
class Effect:
    """What a press does: which state it leads to (a test of a state, given the count a start
    shows), whether the count must then tick on from there, and whether the program may pass
    through one state on the way (a start changes the text and the counting, one at a time)."""

    name: str
    leads_to: object = None  # (state, start) -> bool; None: the press changes nothing
    ticks_on: bool = False
    one_step_between: bool = False


NOTHING = Effect("changes nothing")
STOPS = Effect("stops", lambda state, start: not state.counting)
RESUMES = Effect("resumes", lambda state, start: state.counting, ticks_on=True)
STARTS_OVER = Effect("starts over", lambda state, start: state == State(start, True),
                     ticks_on=True, one_step_between=True)


class Rows:
    """Runs a table's rows on a program whose state the log follows; start is the count a start
    shows."""

    def __init__(self, log, start):
        self.log = log
        self.start = start
        self.settled = len(log.states) - 1  # the state the last row that did something left
        self.settled_by = "the start"  # that row

    def settle_on(self, accept, what):
        """Begins the table at the first announced state that accept takes."""
        self.settled = self.log.until(accept, self.settled, what)

    def run(self, rows, press_of, ordered=False):
        """Presses each row's key or makes its call (press_of(row)() does); ordered: the program
        has announced what a press did by the time the press returns, as a call's answer comes
        after the announcements the call made."""
        pending = []  # the rows that must do nothing, judged with the next one that does
        for row, effect in rows:
            press_of(row)()
            pending.append(row)
            if effect.leads_to is not None:
                self._judge(pending, effect)
            elif ordered:
                self._judge_quiet(pending, ticks=0)
            elif self.log.state.counting:
                # The window handles a key in its turn among the X events, long before a tick
                # two seconds later: by the second tick after the press, a stop or a start it
                # made would have been announced.
                self._judge_quiet(pending, ticks=2)
            else:
                continue  # a press on a stopped clock shows in what the next row's press does
            pending = []
        check(not pending, f"the table ends with rows that do nothing: {pending}")

    def _judge_quiet(self, rows, ticks):
        if ticks:
            last = self.log.until(lambda _: True, self.settled + ticks - 1,
                                  f"{ticks} ticks after {rows[-1]}")
        else:
            self.log.handle_pending()
            last = len(self.log.states) - 1
        seen = self.log.states[self.settled:last + 1]
        check(all(is_tick(before, after) for before, after in zip(seen, seen[1:])),
              f"{rows} changed something: the program said {seen}")
        self.settled = last
        self.settled_by = rows[-1]

    def _judge(self, rows, effect):
        states = self.log.states
        what = f"{rows[-1]} to have {effect.name} after {[self.settled_by, *rows[:-1]]}"
        reached = self.log.until(lambda state: effect.leads_to(state, self.start), self.settled,
                                 what)
        seen = states[self.settled:reached + 1]
        way, last, arrived = seen[:-1], seen[-2], seen[-1]
        if effect.one_step_between and len(way) > 1 and in_between(way[-2], way[-1], self.start):
            way, last = way[:-1], way[-2]
        # Until the press, the count only ticked on, or stayed as it was.
        quiet = all(is_tick(before, after) for before, after in zip(way, way[1:]))
        check(quiet and self._arrives(effect, last, arrived),
              f"{what}, the program said {seen}")
        self.settled = reached
        self.settled_by = rows[-1]
        if effect.ticks_on:
            tick = self.log.until(lambda _: True, reached, f"a tick after {rows[-1]}")
            check(is_tick(arrived, states[tick]),
                  f"after {rows[-1]} the count went from {arrived} to {states[tick]}")
            self.settled = tick

    def _arrives(self, effect, last, arrived):
        if effect is STARTS_OVER:
            return True
        # Stopping and resuming keep the count where it is.
        return arrived.text == last.text


def in_between(before, step, start):
    """Whether step is half of a start from before: the start's text, or the counting, first."""
    return step in (State(start, before.counting), State(before.text, True))


# Keys -----------------------------------------------------------------------------------------

def held(key):
    return f"held {key}"


def key_press(window):
    def press_of(row):
        """A row is the name of a key to press, or held(name)."""
        if row.startswith("held "):
            return lambda: hold(window, row.removeprefix("held "))
        return lambda: window.key(row)

    return press_of


def hold(window, key):
    """The key held down, as a presenter remote's button is: the X server repeats it meanwhile."""
    window.desktop.xdotool("keydown", key)
    time.sleep(HELD_S)
    window.desktop.xdotool("keyup", key)


def repeat_soon(desktop):
    subprocess.run(["xset", "r", "rate", "200", "25"], check=True, env=desktop.env_for_programs())


# On a fixed timer that counts as it opens; each row acts on the state the row before left.
FIXED_TIMER_KEYS = [
    ("Page_Down", NOTHING),  # no press of a remote loses a running count
    ("Page_Up", STOPS),
    ("Page_Up", RESUMES),
    ("XF86Forward", NOTHING),
    ("XF86Back", STOPS),
    ("XF86AudioStop", NOTHING),
    ("XF86AudioPlay", RESUMES),
    ("XF86AudioNext", NOTHING),
    ("XF86AudioStop", STOPS),
    ("Page_Down", STARTS_OVER),
    (held("Page_Up"), STOPS),  # once, however often the X server repeated it
    ("XF86AudioNext", STARTS_OVER),
    ("XF86AudioPause", STOPS),
    ("XF86Forward", STARTS_OVER),
]

# On velborin never started, with the focus in its box, which holds 45.
SELECTOR_KEYS = [
    ("Page_Up", NOTHING),  # never started: nothing to resume
    ("Page_Down", STARTS_OVER),  # "SAYACI BAŞLAT", from the box
    ("XF86Forward", NOTHING),
    ("Page_Up", STOPS),
    ("XF86AudioPlay", RESUMES),
    (held("XF86AudioStop"), STOPS),
    ("XF86AudioStop", NOTHING),
    ("XF86Back", RESUMES),
    ("XF86AudioNext", NOTHING),
    (held("Page_Up"), STOPS),
    ("XF86AudioNext", STARTS_OVER),
]


def follow(desktop, window):
    service = Service(desktop, window.name)
    service.wait_owned_by(window.process)
    return service, StateLog(service)


def fixed_timer_keys(desktop, program, _artifacts):
    """The keys of the table on a fixed timer, with the focus where the window opens with it."""
    repeat_soon(desktop)
    window = desktop.launch(program, fixed_timer_cases.CAPTION)
    _, log = follow(desktop, window)
    start = fixed_timer_cases.START_COUNT[program.name]
    rows = Rows(log, str(start))
    rows.settle_on(lambda state: state == State(str(start - 1), True), "the first tick")
    rows.run(FIXED_TIMER_KEYS, key_press(window))


def selector_keys(desktop, program, _artifacts):
    """The keys of the table with the focus in velborin's box: they act, and the box keeps its
    text, its cursor and the focus."""
    repeat_soon(desktop)
    selector = selector_cases.Selector(desktop, program)
    window = selector.window
    _, log = follow(desktop, window)
    selector.type_into_box("45")
    window.key("Left")
    box = window.accessible_at(selector_cases.TEXT1, "text")
    wait_for(lambda: Atspi.Text.get_caret_offset(box) == 1, SETTLE_S, "the cursor after the 4")
    rows = Rows(log, "45")
    rows.run(SELECTOR_KEYS, key_press(window))
    check(selector.box_text() == "45", f"the keys left {selector.box_text()!r} in the box")
    caret = Atspi.Text.get_caret_offset(box)
    check(caret == 1, f"the keys moved the box's cursor to {caret}")
    check(box.get_state_set().contains(Atspi.StateType.FOCUSED), "the keys took the box's focus")


# The session bus ------------------------------------------------------------------------------

@dataclass(frozen=True)
class Call:
    """A call of org.freedesktop.Application's (or of another interface's), and the error it must
    be answered with (None: it must be answered without one)."""

    method: str
    signature: str
    arguments: tuple
    error: str = None
    interface: str = APPLICATION

    def __str__(self):
        return f"{self.method}{self.arguments}" + (f" ({self.error})" if self.error else "")


def action(name, *parameters):
    return Call("ActivateAction", "(sava{sv})", (name, list(parameters), {}))


def media_key(method):
    """A call of the media player's, as the desktop makes it for a media key."""
    return Call(method, "()", (), interface=PLAYER)


def refused(error, call):
    return replace(call, error=error)


def bus_call(service):
    def press_of(call):
        if call.error is None:
            return lambda: service.call(call.interface, call.method, call.signature,
                                        call.arguments)
        return lambda: service.refused(call.error, call.method, call.signature, call.arguments,
                                       call.interface)

    return press_of


# What a caller may get wrong, each answered with an error and changing nothing.
WRONG_CALLS = [
    (refused(INVALID_ARGS, action("no-such-action")), NOTHING),
    (refused(INVALID_ARGS, action("stop", GLib.Variant("b", True))), NOTHING),
    # A signature the interface does not have: Qt or the program refuses it, either way.
    (refused(ANY_ERROR, Call("ActivateAction", "(s)", ("stop",))), NOTHING),
    (refused(NOT_SUPPORTED, Call("Open", "(asa{sv})", (["file:///etc/hostname"], {}))), NOTHING),
]

# On a fixed timer that counts as it opens. The actions are deliberate: stop, resume and start
# over always act as their buttons, toggle as PageUp.
FIXED_TIMER_ACTIONS = [
    (action("stop"), STOPS),
    (action("stop"), NOTHING),
    (action("resume"), RESUMES),
    (action("resume"), NOTHING),
    *WRONG_CALLS,  # while counting, where a call taken for a stop would show
    (action("toggle"), STOPS),
    (action("toggle"), RESUMES),
    (action("start-over"), STARTS_OVER),  # while counting, as the button
    (action("toggle"), STOPS),
    (action("start-over"), STARTS_OVER),
]

# On velborin never started, its box empty.
SELECTOR_ACTIONS = [
    (action("toggle"), NOTHING),
    (action("resume"), NOTHING),
    (action("start-over"), STARTS_OVER),  # "SAYACI BAŞLAT" with the box empty counts from 60
    (action("stop"), STOPS),
    (action("resume"), RESUMES),
]


def fixed_timer_bus(desktop, program, _artifacts):
    """Every action and call of the table; then the media keys, full screen and back, the audience
    view and back, and Activate."""
    window = desktop.launch(program, fixed_timer_cases.CAPTION)
    service, log = follow(desktop, window)
    start = fixed_timer_cases.START_COUNT[program.name]
    rows = Rows(log, str(start))
    rows.settle_on(lambda state: state == State(str(start - 1), True), "the first tick")
    rows.run(FIXED_TIMER_ACTIONS, bus_call(service), ordered=True)
    check_media_player(window, service, rows)
    check_full_screen(desktop, window, service)
    check_audience_view(desktop, window, service, rows)
    check_activate(desktop, window, service)


def selector_bus(desktop, program, _artifacts):
    selector = selector_cases.Selector(desktop, program)
    service, log = follow(desktop, selector.window)
    Rows(log, "60").run(SELECTOR_ACTIONS, bus_call(service), ordered=True)


def check_media_player(window, service, rows):
    """The media keys, which the desktop sends to its media player over MPRIS: PlayPause stops and
    resumes as PageUp does, and the player's title is the count the window shows."""
    display = window.accessible_at(fixed_timer_cases.LABEL1, "label")
    rows.run([(media_key("PlayPause"), STOPS)], bus_call(service), ordered=True)
    shown = ("Paused", display.get_name())
    check(service.media_player() == shown,
          f"the media player says {service.media_player()}, the window shows {shown}")
    rows.run([(media_key("PlayPause"), RESUMES), (media_key("Next"), NOTHING)],
             bus_call(service), ordered=True)
    check(service.media_player()[0] == "Playing",
          f"counting, the media player says {service.media_player()}")


def check_full_screen(desktop, window, service):
    """full-screen does what F11 does: without a window manager the window covers the screen,
    and the second call gives it back."""
    before = geometry(window)
    service.activate_action("full-screen")
    screen = desktop.screen_rect()
    wait_for(lambda: geometry(window) == screen, SETTLE_S, f"the window to cover {screen}")
    service.activate_action("full-screen")
    wait_for(lambda: geometry(window) == before, SETTLE_S,
             f"the window back at {before} (it is at {geometry(window)})")


def check_audience_view(desktop, window, service, rows):
    """audience-view opens the audience view, as F5 does; the keys act in it as in the window;
    the second call closes it."""
    title = f"{fixed_timer_cases.CAPTION} · {window.name.upper()} · İzleyici ekranı"
    service.activate_action("audience-view")
    view = wait_for(lambda: window_named(desktop, title), SETTLE_S, f"the window '{title}'")
    desktop.xdotool("windowfocus", "--sync", str(view.id))
    rows.run([("Page_Up", STOPS), ("Page_Up", RESUMES)], key_press(window))
    service.activate_action("audience-view")
    wait_for(lambda: window_named(desktop, title) is None, SETTLE_S, f"'{title}' to close")


def window_named(desktop, title):
    """The viewable top-level window of that title (_NET_WM_NAME, in UTF-8), or None."""
    name_atom = desktop.x.intern_atom("_NET_WM_NAME")
    for child in desktop.root.query_tree().children:
        name = child.get_full_property(name_atom, X.AnyPropertyType)
        if (name is not None and name.value.decode() == title
                and child.get_attributes().map_state == X.IsViewable):
            return child
    return None


def check_activate(desktop, window, service):
    """Activate brings the window forward over another that is active, through the window
    manager (xfwm4 here), as a desktop allows a program to when asked on the bus."""
    start_window_manager(desktop, XFWM)
    screen = desktop.x.screen()
    other = desktop.root.create_window(0, 0, 400, 300, 0, screen.root_depth,
                                       background_pixel=screen.black_pixel)
    other.set_wm_name("another program")
    other.map()
    desktop.x.sync()
    desktop.xdotool("windowactivate", "--sync", str(other.id))
    service.activate()
    wait_for(lambda: active_window(desktop) == window.x_window.id, SETTLE_S,
             f"Activate to make the window active (the active one is {active_window(desktop)})")


def active_window(desktop):
    atom = desktop.x.intern_atom("_NET_ACTIVE_WINDOW")
    active = desktop.root.get_full_property(atom, X.AnyPropertyType)
    return active.value[0] if active is not None else None


def properties(desktop, program, _artifacts):
    """Text and Counting follow the window: PropertiesChanged at each tick with the count the
    display shows, and at a stop by the pointer; GetAll says the same."""
    names = NameChanges()
    window = desktop.launch(program, fixed_timer_cases.CAPTION)
    display = window.accessible_at(fixed_timer_cases.LABEL1, "label")
    count = CountWatch(display, names)
    service, log = follow(desktop, window)
    start = fixed_timer_cases.START_COUNT[program.name]
    first = log.until(lambda state: state.text == str(start - 2), 0, "a tick announced")
    last = log.until(lambda state: state.text == str(start - 4), first, "two more ticks")
    ticks = log.states[first:last + 1]
    check(all(is_tick(before, after) for before, after in zip(ticks, ticks[1:])),
          f"the ticks were announced as {ticks}")
    count.until(str(start - 4))
    shown = count.texts_from(str(start - 2))[:3]
    check(shown == [state.text for state in ticks], f"the display showed {shown}, the bus {ticks}")

    window.click(fixed_timer_cases.COMMAND2)
    stopped = log.until(lambda state: not state.counting, last, "DURDUR to be announced")
    check(log.states[stopped].text == display.get_name(),
          f"stopped at {display.get_name()!r}, announced {log.states[stopped]}")
    check(service.properties() == log.states[stopped],
          f"GetAll says {service.properties()}, the announcements {log.states[stopped]}")


class SecondWindow(Window):
    """The window of a second process of the same program, found in the accessibility tree by
    its process, since both have the program's name."""

    def _find_accessible(self):
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            if application is not None and application.get_process_id() == self.process.pid:
                Atspi.Accessible.set_cache_mask(application, Atspi.Cache.NONE)
                return application
        return None


def second_instance(desktop, program, _artifacts):
    """A second peldoran leaves the bus name to the first and counts as ever: a stop over the bus
    stops the first, and the second's count goes on."""
    first = desktop.launch(program, fixed_timer_cases.CAPTION)
    service, log = follow(desktop, first)
    names = NameChanges()
    env = desktop.env_for_programs({"QT_QPA_PLATFORM": "xcb",
                                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                                    **no_sound_server(desktop.dir)})
    process = desktop.start([str(program)], env=env, log="second.log")
    x_window = wait_for(lambda: window_of(desktop, process), SETTLE_S, "the second window")
    second = SecondWindow(desktop, process, program.name, x_window)
    count = CountWatch(second.accessible_at(fixed_timer_cases.LABEL1, "label"), names)

    service.activate_action("stop")
    log.until(lambda state: not state.counting, 0, "the first to stop")
    check(service.owner_pid() == first.process.pid,
          f"{service.name} is owned by {service.owner_pid()}, not the first {first.process.pid}")
    start = fixed_timer_cases.START_COUNT[program.name]
    count.until(str(start - 2))
    check(second.alive(), "the second peldoran has ended")
    check(not service.properties().counting, "the first counts again")


def window_of(desktop, process):
    """The viewable window that the process says is its own (_NET_WM_PID)."""
    pid_atom = desktop.x.intern_atom("_NET_WM_PID")
    for child in desktop.root.query_tree().children:
        owner = child.get_full_property(pid_atom, X.AnyPropertyType)
        if (owner is not None and owner.value[0] == process.pid
                and child.get_attributes().map_state == X.IsViewable):
            return child
    return None


FIXED_TIMER_CASES = {"remote_keys": fixed_timer_keys, "remote_bus": fixed_timer_bus,
                     "remote_properties": properties, "remote_second_instance": second_instance}
SELECTOR_CASES = {"remote_keys": selector_keys, "remote_bus": selector_bus}
