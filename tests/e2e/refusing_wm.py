#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A window manager that says it supports full screen and never grants it.

It shows each window where and as large as the window asks, and ignores every request to change
a window's state (_NET_WM_STATE), as a window manager may for full screen under a policy of its
own. Runs until it is ended; its check window tells clients that it runs.
"""

import sys

from Xlib import X, Xatom, display

sys.dont_write_bytecode = True


def main():
    x = display.Display()
    root = x.screen().root
    root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    supporting = x.intern_atom("_NET_SUPPORTING_WM_CHECK")
    check_window = root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent)
    check_window.change_property(supporting, Xatom.WINDOW, 32, [check_window.id])
    root.change_property(x.intern_atom("_NET_SUPPORTED"), Xatom.ATOM, 32,
                         [x.intern_atom("_NET_WM_STATE"),
                          x.intern_atom("_NET_WM_STATE_FULLSCREEN")])
    root.change_property(supporting, Xatom.WINDOW, 32, [check_window.id])
    x.flush()
    while True:
        event = x.next_event()
        if event.type == X.MapRequest:
            event.window.map()
        elif event.type == X.ConfigureRequest:
            event.window.configure(x=event.x, y=event.y, width=event.width, height=event.height)
        x.flush()


if __name__ == "__main__":
    main()
