# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The four fixed-duration timers, driven on a real X server.

The programs differ only by their duration; the same cases run for each, and each full run goes
on past expiry by a different way out of it.
"""

from harness.desktop import check, now_ms, wait_for
from harness.watch import (CountWatch, NameChanges, bell_texts, check_not_faster,
                           check_tick_spacing, countdown)
from launcher import check_finds_launcher

CAPTION = "TELVUNIK"
START_COUNT = {"peldoran": 60, "ristemon": 60, "orvandel": 90, "joravent": 120}

# The window's layout, twips within the client area, and the colours that tell what shows.
LABEL1 = (0, 840, 5415, 2775)  # the count display, red
LABEL2 = (0, 3720, 5415, 975)  # the expiry banner, yellow when shown
COMMAND1 = (0, 4800, 1815, 855)  # "BAŞTAN BAŞLA"
COMMAND2 = (1920, 4800, 1695, 855)  # "DURDUR"
COMMAND3 = (3720, 4800, 1695, 855)  # "DEVAM ET"
COUNT_FACE = "#FF0000"
COUNT_INK = "#0000FF"
BANNER_FACE = "#FFFF00"
BUTTON_FACE = "#00FFFF"

# How long nothing may change for the count to count as stopped: more than two ticks.
QUIET_S = 2.5
# Only a safety net for a change on the screen to show.
SHOW_S = 20.0


def open_window(desktop, program, artifacts):
    name = program.name
    names = NameChanges()
    window = desktop.launch(program, CAPTION)
    count = CountWatch(window.accessible_at(LABEL1, "label"), names)
    check(count.text == str(START_COUNT[name]),
          f"{name} opened showing {count.text!r}, not its duration {START_COUNT[name]}")
    window.screenshot(artifacts / "screenshots" / f"{name}.png")
    for rect, face in ((LABEL1, COUNT_FACE), (COMMAND1, BUTTON_FACE), (COMMAND2, BUTTON_FACE),
                       (COMMAND3, BUTTON_FACE)):
        check(window.shows_colour(rect, face, share=0.3), f"no {face} face at {rect} on opening")
    check(window.ink_columns(LABEL1, COUNT_INK) > 0, "the count is not drawn on opening")
    check(not banner_shows(window), "the banner shows on opening")
    return window, count


def banner_shows(window):
    return window.shows_colour(LABEL2, BANNER_FACE)


def check_no_bells(desktop, what):
    bells = desktop.bells()
    check(not bells, f"{len(bells)} bell(s) rang {what}")


def check_frozen(count, seconds, what):
    changes = count.hold(seconds)
    check(not changes, f"the count went on {what}: {[text for _, text in changes]}")


def full_run(desktop, program, artifacts):
    """From the duration to "0" once a second, ten bells on 9..0, the banner at 0, then nothing.

    Every change is followed and compared, so joravent's run is also the proof that following the
    count over the accessibility bus is reliable: all 121 texts of a 120-to-0 run, in order, and
    no other.
    """
    window, count = open_window(desktop, program, artifacts)
    start = START_COUNT[program.name]
    count.until("1", start + SHOW_S)
    check(not banner_shows(window), "the banner showed before 0")
    count.until("0")
    wait_for(lambda: banner_shows(window), SHOW_S, "the banner at 0")
    check_frozen(count, QUIET_S, "after expiry")

    save_readings(count, artifacts / "readings" / f"{program.name}.full_run.txt")
    texts = [text for _, text in count.changes]
    check(texts == countdown(start), f"the display showed {texts}, not {start} down to 0")
    check_tick_spacing(count.changes[1:])
    check_not_faster(count.changes[1:])
    rung = bell_texts(count.changes, desktop.bells())
    check(rung == countdown(9), f"bells came with the counts {rung}, not once on each of 9..0")
    AFTER_EXPIRY[program.name](window, count, desktop)


def save_readings(count, path):
    """Every change of the display, with when it was handled: the record of one run."""
    path.parent.mkdir(parents=True, exist_ok=True)
    first = count.changes[0][0]
    path.write_text("".join(f"{(seen - first) / 1000:8.3f} s  {text}\n"
                            for seen, text in count.changes))


def start_over_by_click(window, count, desktop):
    """"BAŞTAN BAŞLA" after expiry hides the banner and counts again from the duration."""
    start = str(START_COUNT[window.name])
    window.click(COMMAND1)
    count.until(start)
    check(not banner_shows(window), "the banner stayed after starting over")
    count.until(str(START_COUNT[window.name] - 1))
    check(len(desktop.bells()) == 10, "starting over rang a bell")


def start_over_by_space_bar(window, count, desktop):
    """The focus is still on "BAŞTAN BAŞLA": the space bar starts over after expiry."""
    window.key("space")
    count.until(str(START_COUNT[window.name]))
    check(not banner_shows(window), "the banner stayed after starting over")
    count.until(str(START_COUNT[window.name] - 1))


def resume_below_zero(window, count, desktop):
    """"DEVAM ET" after expiry: the banner stays, -1 and -2 each with a bell, "DURDUR" stops."""
    window.click(COMMAND3)
    count.until("-2")
    window.click(COMMAND2)
    check(banner_shows(window), "the banner went away on resuming after expiry")
    check_frozen(count, QUIET_S, "after stopping below zero")
    below = count.texts_from("0")
    check(below == ["0", "-1", "-2"], f"resuming after expiry showed {below}")
    rung = bell_texts(count.changes, desktop.bells())
    check(rung == countdown(9, -2), f"bells came with the counts {rung}")


def resume_then_start_over(window, count, desktop):
    """"DEVAM ET" after expiry goes on to -1; "BAŞTAN BAŞLA" then hides the banner."""
    window.click(COMMAND3)
    count.until("-1")
    check(banner_shows(window), "the banner went away on resuming after expiry")
    window.click(COMMAND1)
    count.until(str(START_COUNT[window.name]))
    check(not banner_shows(window), "the banner stayed after starting over")
    count.until(str(START_COUNT[window.name] - 1))
    check(len(desktop.bells()) == 11, "the bells after expiry were not one for -1 alone")


AFTER_EXPIRY = {
    "peldoran": start_over_by_click,
    "ristemon": resume_below_zero,
    "orvandel": start_over_by_space_bar,
    "joravent": resume_then_start_over,
}


def controls(desktop, program, artifacts):
    """Stop, resume and start over while counting, by the keyboard and by the pointer."""
    window, count = open_window(desktop, program, artifacts)
    start = START_COUNT[program.name]

    # The focus is on "BAŞTAN BAŞLA" as the window opens: the space bar starts over.
    count.until(str(start - 1))
    window.key("space")
    count.until(str(start))
    # Tab to "DURDUR" and stop; Tab to "DEVAM ET" and resume.
    count.until(str(start - 1))
    window.key("Tab", "space")
    check_frozen(count, QUIET_S, "after the space bar on DURDUR")
    check(count.text == str(start - 1), f"stopping moved the count to {count.text!r}")
    window.key("Tab", "space")
    resumed = now_ms()
    seen = count.until(str(start - 2))
    check(seen - resumed >= 700, "the count moved on sooner than a second after resuming")
    check(count.texts_from(str(start)) == countdown(start, start - 2),
          f"after the space bar the count went {count.texts_from(str(start))}")

    # The same by the pointer, each button pressed twice in a row.
    window.click(COMMAND2)
    window.click(COMMAND2)
    check_frozen(count, QUIET_S, "after DURDUR twice")
    frozen_at = count.text
    window.click(COMMAND3)
    window.click(COMMAND3)
    count.until(str(int(frozen_at) - 2))
    resumed = count.texts_from(frozen_at)
    check(resumed == countdown(int(frozen_at), int(frozen_at) - 2),
          f"after DEVAM ET twice the count went {resumed}")

    # "BAŞTAN BAŞLA" while counting sets the duration back and keeps counting.
    window.click(COMMAND1)
    count.until(str(start))
    count.until(str(start - 2))
    check(count.texts_from(str(start)) == countdown(start, start - 2),
          f"after starting over the count went {count.texts_from(str(start))}")
    check(not banner_shows(window), "the banner showed while counting")
    check_no_bells(desktop, "while counting above 10")


def finds_launcher(desktop, program, _artifacts):
    check_finds_launcher(desktop, program, CAPTION)


CASES = {"full_run": full_run, "controls": controls, "launcher": finds_launcher}
