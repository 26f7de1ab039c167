# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window finds its launcher: a dock or task bar pairs a window with the desktop entry whose
StartupWMClass is the window's WM_CLASS, and then shows that entry's name and icon for it. So the
window's class must name exactly one of the launchers, the one that starts this program, and the
window must not set an icon of its own over the launcher's."""

import configparser
from pathlib import Path

from harness.desktop import check

LAUNCHERS = Path(__file__).resolve().parents[2] / "launchers"


def desktop_entries():
    """Each launcher's [Desktop Entry] keys, by the launcher's file name."""
    entries = {}
    for path in sorted(LAUNCHERS.glob("*.desktop")):
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str  # the keys are case-sensitive
        parser.read(path, encoding="utf-8")
        entries[path.name] = dict(parser["Desktop Entry"])
    return entries


def check_finds_launcher(desktop, program, caption):
    window = desktop.launch(program, caption)
    instance, window_class = window.wm_class()
    entries = desktop_entries()
    matching = [name for name, keys in entries.items() if keys.get("StartupWMClass") == window_class]
    check(len(matching) == 1,
          f"WM_CLASS ({instance!r}, {window_class!r}) of {window.name} matches the launchers "
          f"{matching} of {sorted(entries)}")
    launcher = entries[matching[0]]
    check(launcher.get("Exec") == window.name,
          f"{window.name}'s window matches {matching[0]}, which starts {launcher.get('Exec')!r}")
    check(not window.has_own_icon(), f"{window.name}'s window sets an icon of its own")
    print(f"{window.name}: WM_CLASS ({instance!r}, {window_class!r}) finds {matching[0]}")
