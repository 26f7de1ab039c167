#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# A stand-in MPRIS player on the session bus: it owns org.mpris.MediaPlayer2.NAME, serves the two
# MPRIS interfaces at /org/mpris/MediaPlayer2 and writes every method call it receives, one line
# each, to LOG. It plays nothing; the playback status starts as STATUS (Playing, Paused, Stopped)
# and PlayPause, Play, Pause and Stop change it, as a player's would.
#
#   python3 mpris_player.py NAME LOG [STATUS]
import sys
import time

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

ROOT = "org.mpris.MediaPlayer2"
PLAYER = "org.mpris.MediaPlayer2.Player"
PROPERTIES = "org.freedesktop.DBus.Properties"


class Player(dbus.service.Object):
    def __init__(self, bus, name, log, status):
        self.name = name
        self.log = log
        self.status = status
        self.bus_name = dbus.service.BusName(f"{ROOT}.{name}", bus, do_not_queue=True)
        super().__init__(bus, "/org/mpris/MediaPlayer2")
        self.note("ready", status)

    def note(self, *words):
        with open(self.log, "a", encoding="utf-8") as log:
            log.write(f"{time.time():.3f} {self.name} {' '.join(words)}\n")

    def properties(self, interface):
        if interface == ROOT:
            return {
                "CanQuit": False,
                "CanRaise": False,
                "HasTrackList": False,
                "Identity": self.name,
                "SupportedUriSchemes": dbus.Array([], signature="s"),
                "SupportedMimeTypes": dbus.Array([], signature="s"),
            }
        if interface == PLAYER:
            return {
                "PlaybackStatus": self.status,
                "LoopStatus": "None",
                "Rate": 1.0,
                "Shuffle": False,
                "Metadata": dbus.Dictionary(
                    {
                        "mpris:trackid": dbus.ObjectPath("/org/mpris/MediaPlayer2/Track/1"),
                        "xesam:title": self.name,
                    },
                    signature="sv",
                ),
                "Volume": 1.0,
                "Position": dbus.Int64(0),
                "MinimumRate": 1.0,
                "MaximumRate": 1.0,
                "CanGoNext": True,
                "CanGoPrevious": True,
                "CanPlay": True,
                "CanPause": True,
                "CanSeek": False,
                "CanControl": True,
            }
        return {}

    def set_status(self, status):
        self.status = status
        self.PropertiesChanged(PLAYER, {"PlaybackStatus": status}, [])

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.properties(interface)[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.properties(interface)

    @dbus.service.method(PROPERTIES, in_signature="ssv")
    def Set(self, interface, name, value):
        self.note("Set", name, str(value))

    @dbus.service.signal(PROPERTIES, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    @dbus.service.method(ROOT)
    def Raise(self):
        self.note("Raise")

    @dbus.service.method(ROOT)
    def Quit(self):
        self.note("Quit")

    @dbus.service.method(PLAYER)
    def PlayPause(self):
        self.note("PlayPause")
        self.set_status("Paused" if self.status == "Playing" else "Playing")

    @dbus.service.method(PLAYER)
    def Play(self):
        self.note("Play")
        self.set_status("Playing")

    @dbus.service.method(PLAYER)
    def Pause(self):
        self.note("Pause")
        self.set_status("Paused")

    @dbus.service.method(PLAYER)
    def Stop(self):
        self.note("Stop")
        self.set_status("Stopped")

    @dbus.service.method(PLAYER)
    def Next(self):
        self.note("Next")

    @dbus.service.method(PLAYER)
    def Previous(self):
        self.note("Previous")

    @dbus.service.method(PLAYER, in_signature="x")
    def Seek(self, offset):
        self.note("Seek", str(offset))

    @dbus.service.method(PLAYER, in_signature="ox")
    def SetPosition(self, track, position):
        self.note("SetPosition", str(track), str(position))

    @dbus.service.method(PLAYER, in_signature="s")
    def OpenUri(self, uri):
        self.note("OpenUri", uri)


def main():
    name, log = sys.argv[1], sys.argv[2]
    status = sys.argv[3] if len(sys.argv) > 3 else "Paused"
    DBusGMainLoop(set_as_default=True)
    player = Player(dbus.SessionBus(), name, log, status)
    GLib.MainLoop().run()
    del player


if __name__ == "__main__":
    main()
