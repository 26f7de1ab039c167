# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""velborin, the duration-selector timer, driven on a real X server: its choices and stacked start
buttons, a typed duration, text without a number, and hostile typed text."""

import locale
import re

from harness.desktop import Atspi, check, wait_for
from harness.watch import (CountWatch, NameChanges, bell_texts, check_tick_spacing, countdown,
                           shorten)
from launcher import check_finds_launcher

CAPTION = "VELBORIN"

# The window's layout, twips within the client area.
LABEL1 = (120, 1080, 6015, 2655)  # the count display
LABEL2 = (120, 3840, 6015, 975)  # the expiry banner
COMMAND4 = (1560, 4920, 615, 735)  # "60 SN"
COMMAND5 = (2280, 4920, 615, 735)  # "90 SN"
COMMAND6 = (3000, 4920, 735, 735)  # "120 SN"
TEXT1 = (1560, 5760, 2055, 495)  # the typed duration
COMMAND7 = (3720, 5760, 1815, 615)  # "KUTUDA YAZILI SÜREYİ SEÇ"
START = (720, 6480, 1215, 615)  # "SAYACI BAŞLAT": Command1, Command8 or Command9, one at a time
COMMAND2 = (2160, 6480, 1215, 615)  # "DURDUR"
COMMAND3 = (3720, 6480, 1335, 615)  # "DEVAM ETTİR"

COUNT_FACE = "#C0FFC0"
COUNT_INK = "#FF0000"
BANNER_FACE = "#008080"
START_FACE = "#00FF00"  # Command1 and Command8
START_120_FACE = "#00C000"  # Command9

# How long nothing may change for the count to count as stopped: more than two ticks.
QUIET_S = 2.5
# Only a safety net for a change on the screen to show.
SHOW_S = 20.0
TURKISH = "tr_TR.UTF-8"

# What a tick writes is a number: plain digits, or a decimal fraction with a full stop, or
# exponent form; never a word for infinity or not-a-number.
WRITTEN_NUMBER = re.compile(r"-?[0-9]+(\.[0-9]+)?(e[+-][0-9]+)?")


class Selector:
    """The open velborin window with its count display and its box."""

    def __init__(self, desktop, program, extra_env=None):
        self.desktop = desktop
        names = NameChanges()
        self.window = desktop.launch(program, CAPTION, extra_env)
        self.count = CountWatch(self.window.accessible_at(LABEL1, "label"), names)
        self._box = self.window.accessible_at(TEXT1, "text")

    def box_text(self):
        # Through the Text interface, which both Debian 12's and 13's bindings have as it is;
        # Debian 13's accessible has a get_text of its own without a range.
        return Atspi.Text.get_text(self._box, 0, -1)

    def type_into_box(self, text):
        """Clicks into the box, selects what is there and types the text over it."""
        self.window.click(TEXT1)
        self.window.key("ctrl+a", "BackSpace")
        self.window.type(text)
        wait_for(lambda: self.box_text() == text, SHOW_S + len(text) / 100,
                 f"the box to hold the typed {shorten(text)}")

    def choose_typed(self, text):
        """Types the text and presses "KUTUDA YAZILI SÜREYİ SEÇ": the display shows it."""
        self.type_into_box(text)
        self.window.click(COMMAND7)
        self.count.until(text)

    def banner_shows(self):
        return self.window.shows_colour(LABEL2, BANNER_FACE)

    def start_face(self):
        for face in (START_FACE, START_120_FACE):
            if self.window.shows_colour(START, face):
                return face
        return None

    def check_start_face(self, face, what):
        wait_for(lambda: self.start_face() == face, SHOW_S, f"the start button face {face} {what}")

    def check_frozen(self, seconds, what):
        changes = self.count.hold(seconds)
        check(not changes, f"the count changed {what}: {[text for _, text in changes]}")

    def check_answers_clicks(self):
        """The window is alive and answers clicks: "DURDUR", then "60 SN" shows 60."""
        check(self.window.alive(), "the program has ended")
        self.window.click(COMMAND2)
        self.window.click(COMMAND4)
        self.count.until("60")


def choices(desktop, program, artifacts):
    """The three choices, the typed choice and which stacked start button each one leaves."""
    selector = Selector(desktop, program)
    window, count = selector.window, selector.count
    window.screenshot(artifacts / "screenshots" / f"{program.name}.png")
    check(count.text == "", f"the display opened showing {count.text!r}")
    check(window.shows_colour(LABEL1, COUNT_FACE), "the count display does not show")
    check(not selector.banner_shows(), "the banner shows on opening")
    selector.check_start_face(START_FACE, "on opening")

    # "DEVAM ETTİR" before any start: nothing ticks.
    window.click(COMMAND3)
    selector.check_frozen(QUIET_S, "after DEVAM ETTİR on a clock never started")

    # "SAYACI BAŞLAT" with the box empty counts from 60.
    window.click(START)
    count.until("60")
    count.until("59")

    # Right after a tick, so that the next one is most of a second away: "90 SN" while counting
    # shows 90 and the count goes on from there.
    window.click(COMMAND5)
    count.until("90")
    selector.check_start_face(START_FACE, "after 90 SN")
    count.until("89")
    # Its start button, Command8 (the same face), ignores the box. Typing takes a while, so the
    # clock is stopped meanwhile; a start from stopped waits a whole second for its first tick.
    window.click(COMMAND2)
    selector.type_into_box("45")
    window.click(START)
    count.until("90")
    count.until("89")
    check(count.texts_from("90") == ["90", "89"], "the 90-second start read the box")

    # "120 SN" empties the box and brings up Command9, face #00C000; counting goes on.
    window.click(COMMAND6)
    count.until("120")
    selector.check_start_face(START_120_FACE, "after 120 SN")
    check(selector.box_text() == "", f"120 SN left {selector.box_text()!r} in the box")
    count.until("119")

    # "DURDUR", then Command9 starts afresh from 120.
    window.click(COMMAND2)
    selector.check_frozen(QUIET_S, "after DURDUR")
    window.click(START)
    count.until("120")
    count.until("119")

    # "60 SN" brings back Command1, which reads the box afresh.
    window.click(COMMAND4)
    count.until("60")
    selector.check_start_face(START_FACE, "after 60 SN")
    window.click(COMMAND2)
    selector.type_into_box("45")
    window.click(START)
    count.until("45")
    count.until("44")

    # The focus is on the start button just pressed: Tab to "DURDUR", space bar stops;
    # Tab to "DEVAM ETTİR", space bar resumes.
    window.key("Tab", "space")
    selector.check_frozen(QUIET_S, "after the space bar on DURDUR")
    window.key("Tab", "space")
    frozen_at = int(count.text)
    count.until(str(frozen_at - 1))
    check(not desktop.bells(), "a bell rang while counting above 10")


def typed_run(desktop, program, artifacts):
    """A typed 12 runs to expiry: ten bells on 9..0, the banner, then nothing more."""
    selector = Selector(desktop, program)
    window, count = selector.window, selector.count
    selector.choose_typed("12")
    selector.check_frozen(1.5, "on choosing alone")
    window.click(START)
    count.until("0")
    wait_for(selector.banner_shows, SHOW_S, "the banner at 0")
    selector.check_frozen(QUIET_S, "after expiry")
    check(count.texts_from("12") == countdown(12), f"the display went {count.recent(14)}")
    check_tick_spacing(count.changes[-13:])
    rung = bell_texts(count.changes, desktop.bells())
    check(rung == countdown(9), f"bells came with the counts {rung}, not once on each of 9..0")

    # After expiry the typed choice shows the box again while the banner stays; "60 SN" hides it
    # at once. Neither starts the ticker again.
    check(selector.box_text() == "12", "the box lost the typed duration")
    window.click(COMMAND7)
    count.until("12")
    check(selector.banner_shows(), "the typed choice hid the banner")
    window.click(COMMAND4)
    count.until("60")
    wait_for(lambda: not selector.banner_shows(), SHOW_S, "60 SN to hide the banner")
    selector.check_frozen(QUIET_S, "after choosing, with the clock expired")


def no_number(desktop, program, artifacts):
    """Text without a number counts as 0: "abc" ticks to -1 and -2, each with a bell, for ever."""
    selector = Selector(desktop, program)
    window, count = selector.window, selector.count
    selector.choose_typed("abc")
    window.click(START)
    count.until("-3")
    window.click(COMMAND2)
    selector.check_frozen(QUIET_S, "after DURDUR")
    check(count.texts_from("abc") == ["abc", "-1", "-2", "-3"],
          f"abc went {count.texts_from('abc')}")
    check(bell_texts(count.changes, desktop.bells()) == ["-1", "-2", "-3"],
          "the ticks below zero did not ring once each")
    check(not selector.banner_shows(), "the banner showed below zero")

    # Turkish letters typed on a Turkish keyboard show as typed and hold no number either.
    desktop.set_keyboard_layout("tr")
    selector.choose_typed("ŞİĞÜÇ ışık")
    window.click(START)
    count.until("-1")


def markup(desktop, program, artifacts):
    """Typed markup shows literally, as the characters typed, and counts as text."""
    selector = Selector(desktop, program)
    window, count = selector.window, selector.count
    selector.choose_typed("7")
    seven_wide = window.ink_columns(LABEL1, COUNT_INK)
    selector.choose_typed("<b>7</b>")
    markup_wide = window.ink_columns(LABEL1, COUNT_INK)
    window.screenshot(artifacts / "screenshots" / "velborin-markup.png")
    # Shown as markup, it would be one bold 7; shown as text, eight characters fill the width.
    check(markup_wide > 3 * seven_wide,
          f"'<b>7</b>' is drawn {markup_wide} px wide, a single 7 {seven_wide} px")
    window.click(START)
    count.until("-1")
    selector.check_answers_clicks()


def check_ticks_to_a_number(selector, typed):
    # Stopped first, so that no tick overwrites the choice before it is seen.
    selector.window.click(COMMAND2)
    selector.choose_typed(typed)
    selector.window.click(START)
    selector.count.until(lambda shown: shown != typed)
    text = selector.count.text
    check(WRITTEN_NUMBER.fullmatch(text),
          f"{shorten(typed)} ticked to {shorten(text)}, not a number")


def huge(desktop, program, artifacts):
    """Magnitudes at and beyond the range of a double tick to numbers; the window keeps going."""
    selector = Selector(desktop, program)
    for typed in ("1e308", "-1e308", "9" * 400, "1e999", "1e-400", "123456789012345678901234"):
        check_ticks_to_a_number(selector, typed)
        selector.check_answers_clicks()


def overlong(desktop, program, artifacts):
    """Thousands of typed characters, with and without a number, never crash or freeze it."""
    selector = Selector(desktop, program)
    for typed in ("1" * 3000, "12 " * 1000):
        check_ticks_to_a_number(selector, typed)
        selector.check_answers_clicks()
    selector.window.click(COMMAND2)
    selector.choose_typed("x" * 3000)
    selector.window.click(START)
    selector.count.until("-1")
    selector.check_answers_clicks()


def check_locale_writes_comma(name):
    """The locale is installed and its decimal point is a comma, so the case can tell."""
    previous = locale.setlocale(locale.LC_NUMERIC)
    try:
        locale.setlocale(locale.LC_NUMERIC, name)
        check(locale.localeconv()["decimal_point"] == ",", f"{name} has no decimal comma")
    except locale.Error:
        check(False, f"the locale {name} is not installed")
    finally:
        locale.setlocale(locale.LC_NUMERIC, previous)


def turkish_locale(desktop, program, artifacts):
    """Under tr_TR.UTF-8 the full stop is still the decimal point, read and written."""
    check_locale_writes_comma(TURKISH)
    desktop.set_keyboard_layout("tr")
    selector = Selector(desktop, program, {"LC_ALL": TURKISH, "LANG": TURKISH})
    window, count = selector.window, selector.count
    selector.choose_typed("2.5")
    window.click(START)
    count.until("-0.5")
    check(count.texts_from("2.5") == ["2.5", "1.5", "0.5", "-0.5"],
          f"2.5 ticked to {count.texts_from('2.5')}")
    # The alert rings from a thread of its own, so the bell of -0.5 may reach the X server just
    # after the count it belongs to shows.
    wait_for(lambda: len(desktop.bells()) >= 3, SHOW_S, "the bell of -0.5")
    check(bell_texts(count.changes, desktop.bells()) == ["1.5", "0.5", "-0.5"],
          "the ticks from 2.5 did not ring once each")
    check(not selector.banner_shows(), "the banner showed though the count passed 0")

    # A comma ends the number: 3,5 reads 3.
    window.click(COMMAND2)
    selector.type_into_box("3,5")
    window.click(START)
    count.until("3,5")
    count.until("2")


def finds_launcher(desktop, program, _artifacts):
    check_finds_launcher(desktop, program, CAPTION)


CASES = {
    "choices": choices,
    "typed_run": typed_run,
    "no_number": no_number,
    "markup": markup,
    "huge": huge,
    "overlong": overlong,
    "turkish_locale": turkish_locale,
    "launcher": finds_launcher,
}
