# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private X server: Xvfb on the display number it chooses itself (-displayfd), at 96 dpi both
for X and for Xft, which is where Qt on X11 takes its density from."""

import os
import subprocess

DPI = 96


class XServerFailed(RuntimeError):
    """The X server did not come up."""


def start_xvfb(processes, log, screen):
    """Starts Xvfb with one screen of the given geometry (e.g. "1024x768x24"); returns the
    display's name (":N") once the server accepts connections."""
    read_end, write_end = os.pipe()
    processes.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-dpi",
                     str(DPI), "-nolisten", "tcp", "-noreset"], log, pass_fds=(write_end,))
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number.isdigit():
        raise XServerFailed(f"Xvfb did not report a display number (see {log})")
    return f":{number}"


def set_xft_dpi(env):
    subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {DPI}\n".encode(), check=True, env=env)
