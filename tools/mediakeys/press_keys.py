#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Presses and releases keys through the compositor's own input path: a remote-desktop session of
# the compositor (org.gnome.Mutter.RemoteDesktop), so that its key grabs apply as to a keyboard's.
# Each KEY is an X key symbol name below; LOG gets a line for each press.
#
#   python3 press_keys.py LOG KEY...
import sys
import time

import dbus

KEYSYMS = {
    "XF86AudioPlay": 0x1008FF14,
    "XF86AudioStop": 0x1008FF15,
    "XF86AudioNext": 0x1008FF17,
    "Escape": 0xFF1B,
    "Shift_L": 0xFFE1,
}


def main():
    log, keys = sys.argv[1], sys.argv[2:]
    bus = dbus.SessionBus()
    desktop = bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop")
    path = dbus.Interface(desktop, "org.gnome.Mutter.RemoteDesktop").CreateSession()
    session = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", path),
                             "org.gnome.Mutter.RemoteDesktop.Session")
    session.Start()
    time.sleep(0.5)
    # The first key of a new session's keyboard reaches the window as a release alone, grab or
    # none: a shift key takes that place, so that each key measured is pressed on a keyboard the
    # compositor already knows.
    for key in ["Shift_L", *keys]:
        with open(log, "a", encoding="utf-8") as out:
            out.write(f"{time.time():.3f} keyboard press {key}\n")
        session.NotifyKeyboardKeysym(dbus.UInt32(KEYSYMS[key]), True)
        time.sleep(0.05)
        session.NotifyKeyboardKeysym(dbus.UInt32(KEYSYMS[key]), False)
        time.sleep(1.0)
    session.Stop()


if __name__ == "__main__":
    main()
