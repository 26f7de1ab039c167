# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Monitors of one X screen, as a laptop's panel and a projector beside it are: RandR monitors
set on the private X server with `xrandr --setmonitor`, taken away and set again as a cable is
pulled and plugged back. The server lists its own monitor of the whole screen beside them, which
cannot be taken away. Xvfb keeps the monitors set only while it is not reset, which is why
harness.xserver starts it with -noreset: else they go when the last client leaves."""

import re
import subprocess

from harness.desktop import Rect
from harness.xserver import DPI

# A laptop's panel on the left and a projector on its right, on one 3840 x 1080 screen.
SIDE_BY_SIDE_SCREEN = "3840x1080x24"
PANEL = Rect(0, 0, 1920, 1080)
PROJECTOR = Rect(1920, 0, 1920, 1080)
SIDE_BY_SIDE = {"PANEL": PANEL, "PROJECTOR": PROJECTOR}
# A laptop mirrored to a projector: the server's own monitor alone.
ONE_SCREEN = "1920x1080x24"

LISTED = re.compile(r"^\s*\d+: [+*]*(\S+) ([0-9]+)/[0-9]+x([0-9]+)/[0-9]+\+([0-9]+)\+([0-9]+)",
                    re.MULTILINE)


def set_monitor_arguments(name, rect):
    """xrandr's arguments for a monitor of the rectangle, at the server's dots per inch."""
    width_mm, height_mm = (round(pixels * 25.4 / DPI) for pixels in (rect.width, rect.height))
    return ["--setmonitor", name,
            f"{rect.width}/{width_mm}x{rect.height}/{height_mm}+{rect.left}+{rect.top}", "none"]


class Monitors:
    """The monitors of one desktop's X screen."""

    def __init__(self, desktop):
        self._desktop = desktop

    def _xrandr(self, *arguments):
        return subprocess.run(["xrandr", *arguments], check=True, capture_output=True,
                              text=True, env=self._desktop.env_for_programs()).stdout

    def add(self, name, rect):
        self._xrandr(*set_monitor_arguments(name, rect))

    def remove(self, name):
        self._xrandr("--delmonitor", name)

    def set_all(self, monitors):
        for name, rect in monitors.items():
            self.add(name, rect)

    def listed(self):
        """Every monitor the server lists, its own included, by name."""
        listing = self._xrandr("--listmonitors")
        return {name: Rect(int(left), int(top), int(width), int(height))
                for name, width, height, left, top in LISTED.findall(listing)}
