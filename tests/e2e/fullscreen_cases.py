# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Full screen, driven on a real X server: F11 shows the whole window scaled to the monitor that
holds it, and F11 or Esc gives the window back as it was. Without a window manager the X screen
holds two monitors side by side, as a laptop's panel and a projector are; the window manager used
here (xfwm4) knows only the whole X screen as its monitor, so with it the screen is the monitor.

The window's widgets are read from the accessibility tree, in screen pixels; in full screen each
must be its design rectangle scaled by the factor at which the client area fits the monitor,
offset by the margin that centres it.
"""

import re
import subprocess
import time
from pathlib import Path

from Xlib import X
from Xlib.protocol import event as xevent

from harness.desktop import Atspi, Rect, check, no_sound_server, wait_for
from harness.monitors import set_monitor_arguments
from harness.watch import WAIT_S, CountWatch, bell_texts, countdown

import fixed_timer_cases
import selector_cases

# One X screen holding both monitors: a 1920 x 1080 panel and, to its right, a 3840 x 2160 board.
TWO_MONITORS = "5760x2160x24"
MONITORS = {
    "1920 x 1080": Rect(0, 0, 1920, 1080),
    "3840 x 2160, the second monitor": Rect(1920, 0, 3840, 2160),
}
# Only a safety net for a wait on the window or its drawing: each comes well within a second.
SETTLE_S = 20.0
# How long the window stays where it is before the window manager is taken to have answered
# every press: its answers come each in its own time.
ANSWERED_S = 2.5
GEOMETRY = re.compile(r"xdg_surface[@#][0-9]+\.set_window_geometry\((-?[0-9]+), (-?[0-9]+), "
                      r"([0-9]+), ([0-9]+)\)")


class Layout:
    """What one program's window shows: its caption, the widgets visible as it opens (twips in
    the client area), the count display with the colour of its digits, the button (if any) that
    puts a count on the display without starting it, a button for each round trip with the count
    it shows when clicked, and the box (if any) typed into."""

    def __init__(self, caption, count, ink, widgets, shows_count, clicks, box=None):
        self.caption = caption
        self.count = count
        self.ink = ink
        self.widgets = widgets
        self.shows_count = shows_count
        self.clicks = clicks
        self.box = box


FIXED = fixed_timer_cases
SELECTOR = selector_cases
LAYOUTS = {
    name: Layout(FIXED.CAPTION, FIXED.LABEL1, FIXED.COUNT_INK,
                 [FIXED.LABEL1, FIXED.COMMAND1, FIXED.COMMAND2, FIXED.COMMAND3], None,
                 [(FIXED.COMMAND1, str(start))] * 2)  # "BAŞTAN BAŞLA" once the count moved on
    for name, start in FIXED.START_COUNT.items()}
LAYOUTS["velborin"] = Layout(SELECTOR.CAPTION, SELECTOR.LABEL1, SELECTOR.COUNT_INK,
                             [SELECTOR.LABEL1, SELECTOR.COMMAND4, SELECTOR.COMMAND5,
                              SELECTOR.COMMAND6, SELECTOR.TEXT1, SELECTOR.COMMAND7,
                              SELECTOR.START, SELECTOR.COMMAND2, SELECTOR.COMMAND3],
                             SELECTOR.COMMAND4,
                             [(SELECTOR.COMMAND5, "90"), (SELECTOR.COMMAND6, "120")],
                             SELECTOR.TEXT1)


# The desktop -------------------------------------------------------------------------------

def set_monitors(desktop):
    """The two monitors, at 96 dots per inch, beside the X server's own monitor of the whole
    screen, which cannot be taken away."""
    for index, rect in enumerate(MONITORS.values()):
        subprocess.run(["xrandr", *set_monitor_arguments(f"MONITOR{index}", rect)], check=True,
                       env=desktop.env_for_programs())


XFWM = ["xfwm4", "--replace"]
MUTTER = ["mutter", "--x11", "--replace", "--sm-disable"]


def start_window_manager(desktop, command):
    """Starts a window manager and waits until it says it runs (its check window on the root).
    It is started after the program, whose window the desktop finds among the root's own, and
    takes that window in hand as it does any window it finds there."""
    manager = desktop.start(command, log="window-manager.log")
    wait_for(desktop.window_manager_runs, 20, f"the window manager {command[0]}")
    time.sleep(0.5)  # it takes the windows already there in hand after it says so
    return manager


# The window from outside ---------------------------------------------------------------------

def geometry(window):
    """Where the window's client area is on the screen, in pixels."""
    x_window = window.x_window
    origin = x_window.translate_coords(window.desktop.root, 0, 0)
    size = x_window.get_geometry()
    return Rect(-origin.x, -origin.y, size.width, size.height)


def move_to(window, monitor):
    x, y = monitor.left + 100, monitor.top + 100
    window.desktop.xdotool("windowmove", "--sync", str(window.x_window.id), str(x), str(y))
    wait_for(lambda: geometry(window).left >= monitor.left, SETTLE_S, f"the window on {monitor}")


def scaled_edges(rect, factor, dx, dy):
    left, top = round(rect.left * factor), round(rect.top * factor)
    return Rect(left + dx, top + dy, round((rect.left + rect.width) * factor) - left,
                round((rect.top + rect.height) * factor) - top)


def where_widgets_are(design_client, area, fit):
    """Each widget's place when the design client area is drawn in the area: at the design
    rectangles in its top-left corner, or (fit) scaled to fit it and centred."""
    factor = min(area.width / design_client.width, area.height / design_client.height) if fit else 1
    dx = (area.width - round(design_client.width * factor)) // 2 if fit else 0
    dy = (area.height - round(design_client.height * factor)) // 2 if fit else 0

    def place(twips):
        return scaled_edges(Rect.from_twips(*twips), factor, area.left + dx, area.top + dy)

    return factor, place


def accessible_rects(window):
    rects = []
    for node in window.accessibles():
        extents = node.get_extents(Atspi.CoordType.SCREEN)
        rects.append(Rect(extents.x, extents.y, extents.width, extents.height))
    return rects


def missing_widgets(window, layout, place):
    shown = accessible_rects(window)

    def found(wanted):
        return any(abs(r.left - wanted.left) <= 1 and abs(r.top - wanted.top) <= 1
                   and abs(r.width - wanted.width) <= 1 and abs(r.height - wanted.height) <= 1
                   for r in shown)

    return [place(twips) for twips in layout.widgets if not found(place(twips))]


def check_widgets(window, layout, place, what):
    missing = []

    def all_found():
        missing[:] = missing_widgets(window, layout, place)
        return not missing

    try:
        wait_for(all_found, SETTLE_S, f"every widget in its place {what}")
    except AssertionError as error:
        raise AssertionError(f"{error}; not found: {missing}; shown: {accessible_rects(window)}")


def ink_height(desktop, rect, ink):
    """How many pixel rows of the rectangle hold the ink colour: the digits' height."""
    image = desktop.root.get_image(rect.left, rect.top, rect.width, rect.height, X.ZPixmap,
                                   0xFFFFFFFF)
    red, green, blue = (int(ink.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4))
    pixel = bytes((blue, green, red))
    stride = rect.width * 4
    rows = [y for y in range(rect.height)
            if _has_pixel(image.data[y * stride:(y + 1) * stride], pixel)]
    return rows[-1] - rows[0] + 1 if rows else 0


def steady_ink_height(desktop, rect, ink):
    """The digits' height once the window has drawn them: the same in two readings in a row (a
    window just moved is drawn anew a while after)."""
    readings = [ink_height(desktop, rect, ink)]

    def steady():
        time.sleep(0.2)
        readings.append(ink_height(desktop, rect, ink))
        return readings[-1] > 0 and readings[-1] == readings[-2]

    wait_for(steady, SETTLE_S, f"the digits drawn in {rect}")
    return readings[-1]


def _has_pixel(row, pixel):
    start = row.find(pixel)
    while start >= 0:
        if start % 4 == 0:
            return True
        start = row.find(pixel, start + 1)
    return False


def is_viewable(window):
    return window.x_window.get_attributes().map_state == X.IsViewable


def send_wm_state(window, add, *names):
    """Asks the window manager to add or remove states (_NET_WM_STATE_...), as a desktop does."""
    x = window.desktop.x
    atoms = [x.intern_atom(name) for name in names] + [0, 0]
    message = xevent.ClientMessage(window=window.x_window,
                                   client_type=x.intern_atom("_NET_WM_STATE"),
                                   data=(32, [1 if add else 0, atoms[0], atoms[1], 1, 0]))
    window.desktop.root.send_event(message, event_mask=X.SubstructureRedirectMask
                                   | X.SubstructureNotifyMask)
    x.flush()


# The cases -----------------------------------------------------------------------------------

def open_window(desktop, program, window_manager=None):
    """The program's window, showing a count; then the window manager, if any."""
    layout = LAYOUTS[program.name]
    window = desktop.launch(program, layout.caption)
    if layout.shows_count:
        window.click(layout.shows_count)
    wait_for(lambda: window.accessible_at(layout.count, "label").get_name(), SETTLE_S,
             "a count on the display")
    if window_manager:
        start_window_manager(desktop, window_manager)
    return window, layout


def press(window, key, times=1):
    window.desktop.xdotool("key", "--clearmodifiers", "--delay", "30",
                           *([key] * times))


def round_trip(desktop, window, layout, monitor, artifacts, key, case_name, use=None):
    """F11 on the monitor: the whole window scaled to fit it, used there (use, given where each
    widget is); then the key gives it back."""
    move_to(window, monitor)
    before = geometry(window)
    design = Rect(0, 0, before.width, before.height)
    _, at_design = where_widgets_are(design, before, fit=False)
    check_widgets(window, layout, at_design, "before full screen")
    # Inside the display's border, which is drawn in the digits' colour too.
    digits = steady_ink_height(desktop, at_design(layout.count).inset(2), layout.ink)

    press(window, "F11")
    wait_for(lambda: geometry(window) == monitor, SETTLE_S, f"the window to cover {monitor}")
    factor, scaled = where_widgets_are(design, monitor, fit=True)
    check_widgets(window, layout, scaled, f"in full screen on {monitor}")
    inside = scaled(layout.count).inset(round(factor) + 1)
    grown = []

    def digits_grown():
        grown.append(ink_height(desktop, inside, layout.ink))
        return digits > 0 and abs(grown[-1] - digits * factor) <= 0.05 * digits * factor + 2

    try:
        wait_for(digits_grown, SETTLE_S, "the digits drawn at the scaled size")
    except AssertionError as error:
        raise AssertionError(f"{error}: they grew from {digits} to {grown[-1]} pixels high, "
                             f"not by {factor:.3f}")
    desktop.save_png(monitor, artifacts / "screenshots" /
                     f"{window.name}.{case_name}.{monitor.width}x{monitor.height}.png")
    if use:
        use(scaled)

    press(window, key)
    wait_for(lambda: geometry(window) == before, SETTLE_S,
             f"the window back at {before} (it is at {geometry(window)})")
    check_widgets(window, layout, at_design, "after full screen")


def scale(desktop, program, artifacts):
    """On each monitor in turn, the round trip, left by F11 on one and Esc on the other; in full
    screen a button is clicked and the box typed into at their scaled places."""
    set_monitors(desktop)
    window, layout = open_window(desktop, program)
    count = window.accessible_at(layout.count, "label")
    box = window.accessible_at(layout.box, "text") if layout.box else None
    for turn, (monitor, key, click) in enumerate(zip(MONITORS.values(), ("F11", "Escape"),
                                                    layout.clicks)):

        def use(place):
            click_and_type(window, count, box, place, click, str(45 + turn))

        round_trip(desktop, window, layout, monitor, artifacts, key, "fullscreen", use)
    check(window.alive(), "the program ended")


def click_and_type(window, count, box, place, click, typed):
    """A click on a button at its scaled place shows its count; typing into the box, clicked at
    its scaled place, fills it."""
    button, shows = click
    wait_for(lambda: count.get_name() != shows, WAIT_S, f"the count away from {shows}")
    x, y = place(button).centre
    window.desktop.xdotool("mousemove", str(x), str(y), "click", "1")
    wait_for(lambda: count.get_name() == shows, SETTLE_S, f"the click to show {shows}")
    if box:
        x, y = place(LAYOUTS[window.name].box).centre
        window.desktop.xdotool("mousemove", str(x), str(y), "click", "1")
        window.key("ctrl+a", "BackSpace")
        window.type(typed)
        wait_for(lambda: Atspi.Text.get_text(box, 0, -1) == typed, SETTLE_S,
                 f"the box to hold the typed {typed}")


def scale_with_window_manager(desktop, program, artifacts):
    """The round trip through the window manager's full-screen state, left by F11, then by Esc."""
    window, layout = open_window(desktop, program, XFWM)
    for key in ("F11", "Escape"):
        round_trip(desktop, window, layout, desktop.screen_rect(), artifacts, key,
                   f"fullscreen_window_manager.{key}")
    check(window.alive(), "the program ended")


def count_goes_on(desktop, program, artifacts):
    """A typed 12 runs to expiry while the window goes in and out of full screen: every value
    shown once, in order, and ten bells, one on each of 9..0."""
    selector = selector_cases.Selector(desktop, program)
    window, count = selector.window, selector.count
    selector.choose_typed("12")
    window.click(selector_cases.START)
    start_window_manager(desktop, XFWM)
    screen = desktop.screen_rect()
    full_while_counting = 0
    deadline = time.monotonic() + WAIT_S  # a safety net: the count is over in 12 s
    while count.text != "0" and time.monotonic() < deadline:
        press(window, "F11")
        wait_for(lambda: geometry(window) == screen, SETTLE_S, "the window full screen")
        full_while_counting += count.text != "0"
        press(window, "F11")
        wait_for(lambda: geometry(window) != screen, SETTLE_S, "the window windowed")
    check(full_while_counting > 0, "the window was never full screen while the count went on")
    count.until("0")
    count.hold(selector_cases.QUIET_S)
    texts = count.texts_from("12")
    check(texts == countdown(12), f"the display went {texts}")
    rung = bell_texts(count.changes, desktop.bells())
    check(rung == countdown(9), f"bells came with the counts {rung}, not once on each of 9..0")


def fast_presses(desktop, program, artifacts):
    """Fifty presses as fast as keys repeat end windowed, forty-nine full screen; the window
    manager answers each in its own time. The count goes on throughout."""
    window, layout = open_window(desktop, program, XFWM)
    count = CountWatch(window.accessible_at(layout.count, "label"))
    monitor = desktop.screen_rect()
    before = geometry(window)
    design = Rect(0, 0, before.width, before.height)
    _, at_design = where_widgets_are(design, before, fit=False)
    _, scaled = where_widgets_are(design, monitor, fit=True)

    press(window, "F11", 50)
    wait_answered(window, before, "after fifty presses")
    check_widgets(window, layout, at_design, "after fifty presses")
    press(window, "F11", 49)
    wait_answered(window, monitor, "after forty-nine presses")
    check_widgets(window, layout, scaled, "after forty-nine presses")
    count.hold(2)
    texts = [text for _, text in count.changes]
    check(texts == countdown(int(texts[0]), int(texts[-1])), f"the count went {texts}")
    check(window.alive(), "the program ended")


def wait_answered(window, wanted, what):
    """Waits until the window is at wanted and stays there for ANSWERED_S, after which the
    window manager is taken to have answered every press."""
    since = []

    def answered():
        if geometry(window) != wanted:
            since.clear()
            return False
        since[:] = since or [time.monotonic()]
        return time.monotonic() - since[0] >= ANSWERED_S

    try:
        wait_for(answered, WAIT_S, f"the window to stay at {wanted} {what}")
    except AssertionError as error:
        raise AssertionError(f"{error}; it is at {geometry(window)}")


def maximised_round_trip(desktop, window, layout):
    """Maximised, F11, F11: maximised again, at the design size; un-maximised, the window is
    given back its normal size and place, which the window manager kept through it all."""
    monitor = desktop.screen_rect()
    normal = geometry(window)
    design = Rect(0, 0, normal.width, normal.height)

    send_wm_state(window, True, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")
    wait_for(lambda: geometry(window).width > normal.width, SETTLE_S, "the window maximised")
    time.sleep(0.5)
    maximised = geometry(window)
    press(window, "F11")
    wait_for(lambda: geometry(window) == monitor, SETTLE_S, "full screen from maximised")
    check_widgets(window, layout, where_widgets_are(design, monitor, fit=True)[1], "full screen")
    press(window, "F11")
    wait_for(lambda: geometry(window) == maximised, SETTLE_S,
             f"the window maximised again at {maximised} (it is at {geometry(window)})")
    check_widgets(window, layout, where_widgets_are(design, maximised, fit=False)[1],
                  "maximised again")
    send_wm_state(window, False, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")
    wait_at(window, normal, "restored")
    return design


def maximised_and_minimised(desktop, program, artifacts):
    """F11 on a maximised window, and on a minimised one: it comes back maximised from full
    screen, then at its normal size, and is never left half scaled."""
    window, layout = open_window(desktop, program, XFWM)
    normal = geometry(window)
    design = maximised_round_trip(desktop, window, layout)

    window_id = str(window.x_window.id)
    desktop.xdotool("windowminimize", "--sync", window_id)
    desktop.xdotool("key", "--window", window_id, "F11")
    time.sleep(1)
    desktop.xdotool("windowactivate", "--sync", window_id)
    wait_for(lambda: is_viewable(window), SETTLE_S, "the window shown again")
    time.sleep(1)
    check_consistent(window, layout, design)
    window.desktop.xdotool("windowfocus", "--sync", window_id)
    if geometry(window).width != normal.width:
        press(window, "F11")
        wait_for(lambda: geometry(window).width == normal.width, SETTLE_S, "the window windowed")
    check_consistent(window, layout, design)
    check(window.alive(), "the program ended")


def maximised_under_mutter(desktop, program, artifacts):
    """The maximised round trip under mutter, which forgets the normal size when it is asked to
    take the maximised state away and give it back."""
    window, layout = open_window(desktop, program, MUTTER)
    # mutter does not focus the windows it finds already there.
    desktop.xdotool("windowactivate", "--sync", str(window.x_window.id))
    maximised_round_trip(desktop, window, layout)
    check(window.alive(), "the program ended")


def window_manager_dies(desktop, program, artifacts):
    """Full screen through the window manager, which then dies: Esc gives the window back
    mapped, at its windowed size, with every widget in its place, although no window manager is
    left to answer."""
    window, layout = open_window(desktop, program)
    manager = start_window_manager(desktop, XFWM)
    windowed = geometry(window)
    design = Rect(0, 0, windowed.width, windowed.height)
    press(window, "F11")
    wait_for(lambda: geometry(window) == desktop.screen_rect(), SETTLE_S, "the window full screen")
    desktop.end(manager)
    # The X server hands the windows of a window manager that ended back to the root.
    wait_for(lambda: window.x_window.query_tree().parent.id == desktop.root.id, SETTLE_S,
             "the window back on the root")
    # Nothing gives the window the keyboard focus any more: give it, as launching does.
    desktop.xdotool("windowfocus", "--sync", str(window.x_window.id))
    press(window, "Escape")

    def windowed_again():
        area = geometry(window)
        return is_viewable(window) and (area.width, area.height) == (design.width, design.height)

    try:
        wait_for(windowed_again, SETTLE_S, f"the window shown at its windowed size {windowed}")
    except AssertionError as error:
        shown = "shown" if is_viewable(window) else "not shown"
        raise AssertionError(f"{error}; it is {shown}, at {geometry(window)}")
    check_consistent(window, layout, design)
    check(window.alive(), "the program ended")


def screen_changes(desktop, program, artifacts):
    """With no window manager, the full-screen window follows its monitor as one would: the X
    screen shrunk to a single 1920 x 1080 panel, then split into two halves, then each half
    taken away in turn; after each the window covers the monitor it is on. (Xvfb shrinks its
    screen only with its one output off, and a monitor is changed by taking it away and setting
    it again.)"""
    window, _ = open_window(desktop, program)
    press(window, "F11")
    wait_for(lambda: geometry(window) == desktop.screen_rect(), SETTLE_S, "the window full screen")
    left, right = Rect(0, 0, 960, 1080), Rect(960, 0, 960, 1080)
    for change, monitor in (
            ([["--fb", "1920x1080", "--output", "screen", "--off"],
              set_monitor_arguments("PANEL", Rect(0, 0, 1920, 1080))], Rect(0, 0, 1920, 1080)),
            ([set_monitor_arguments("LEFT", left), set_monitor_arguments("RIGHT", right),
              ["--delmonitor", "PANEL"]], left),
            ([["--delmonitor", "LEFT"]], right)):
        for arguments in change:
            subprocess.run(["xrandr", *arguments], check=True, env=desktop.env_for_programs())
        wait_at(window, monitor, f"covering its monitor after xrandr {change}")
    check(window.alive(), "the program ended")


def wait_at(window, wanted, what):
    try:
        wait_for(lambda: geometry(window) == wanted, SETTLE_S, f"the window at {wanted} {what}")
    except AssertionError as error:
        raise AssertionError(f"{error}; it is at {geometry(window)}")


def refused(desktop, program, artifacts):
    """A window manager that refuses full screen: F11 leaves the window as it is, every widget in
    its place, and the program goes on answering."""
    refusing = Path(__file__).with_name("refusing_wm.py")
    window, layout = open_window(desktop, program, ["/usr/bin/python3", str(refusing)])
    before = geometry(window)
    design = Rect(0, 0, before.width, before.height)
    _, at_design = where_widgets_are(design, before, fit=False)
    count = window.accessible_at(layout.count, "label")
    for _ in range(3):
        press(window, "F11")
        time.sleep(1)
        check(geometry(window) == before, f"the window moved to {geometry(window)}")
        check_widgets(window, layout, at_design, "with full screen refused")
    check(window.alive() and count.get_name(), "the program no longer answers")


def wayland_round_trip(desktop, program, artifacts):
    """On Wayland, through xdg-shell's full screen: F11 asks the compositor for it, the window
    takes the whole 1920 x 1080 output, and F11 gives back its size. Weston runs in a window of
    the X server here, so that the keys pressed there reach the program; the client's own
    protocol log tells what it asked and what it was given."""
    socket = "wayland-fullscreen"
    desktop.start(["weston", "--backend=x11-backend.so", "--width=1920", "--height=1080",
                   f"--socket={socket}", "--idle-time=0"])
    runtime = Path(desktop.env["XDG_RUNTIME_DIR"])
    wait_for(lambda: (runtime / socket).exists(), 20, "the compositor")
    compositor = wait_for(lambda: next(iter(viewable_windows(desktop)), None), 20,
                          "the compositor's window")
    desktop.xdotool("windowfocus", "--sync", str(compositor.id))
    log = desktop.dir / f"{program.name}.wayland.log"
    desktop.start([str(program)], log=log.name, env=desktop.env_for_programs(
        {"WAYLAND_DISPLAY": socket, "QT_QPA_PLATFORM": "wayland", "WAYLAND_DEBUG": "1",
         **no_sound_server(desktop.dir)}))
    caption = LAYOUTS[program.name].caption
    wait_for(lambda: f'set_title("{caption}")' in log.read_text(errors="replace")
             and window_geometries(log), 20, "the window on the compositor")
    time.sleep(1)
    windowed = window_geometries(log)[-1]

    desktop.xdotool("key", "F11")
    wait_for(lambda: ".set_fullscreen(" in log.read_text(errors="replace")
             and window_geometries(log)[-1][2:] == (1920, 1080), SETTLE_S,
             "the window full screen on the 1920 x 1080 output")
    desktop.xdotool("key", "F11")
    wait_for(lambda: ".unset_fullscreen(" in log.read_text(errors="replace")
             and window_geometries(log)[-1] == windowed, SETTLE_S,
             f"the window back at its size {windowed}")


def viewable_windows(desktop):
    return [child for child in desktop.root.query_tree().children
            if child.get_attributes().map_state == X.IsViewable]


def window_geometries(log):
    """Each window geometry the client gave its surface, in order: (x, y, width, height)."""
    return [tuple(int(number) for number in match)
            for match in GEOMETRY.findall(log.read_text(errors="replace"))]


def check_consistent(window, layout, design):
    """Every widget at the design or every widget scaled to the window: never a mix."""
    area = geometry(window)
    fit = (area.width, area.height) != (design.width, design.height)
    check_widgets(window, layout, where_widgets_are(design, area, fit)[1],
                  f"for a window at {area}")


CASES = {
    "fullscreen": scale,
    "fullscreen_window_manager": scale_with_window_manager,
    "fullscreen_fast_presses": fast_presses,
    "fullscreen_refused": refused,
    "fullscreen_window_manager_dies": window_manager_dies,
    "fullscreen_screen_changes": screen_changes,
    "fullscreen_wayland": wayland_round_trip,
}
# velborin's window has no maximise box.
FIXED_TIMER_CASES = {"fullscreen_maximised_minimised": maximised_and_minimised,
                     "fullscreen_maximised_mutter": maximised_under_mutter}
SELECTOR_CASES = {"fullscreen_count": count_goes_on}
SCREENS = {"fullscreen": TWO_MONITORS, "fullscreen_window_manager": "3840x2160x24",
           "fullscreen_fast_presses": "1920x1080x24",
           "fullscreen_screen_changes": "3840x2160x24",
           "fullscreen_window_manager_dies": "1920x1080x24",
           "fullscreen_maximised_minimised": "1920x1080x24",
           "fullscreen_maximised_mutter": "1920x1080x24", "fullscreen_count": "1920x1080x24",
           "fullscreen_wayland": "1920x1080x24"}
