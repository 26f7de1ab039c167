# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A program's service on the desktop's session bus, reached as a launcher's action, a desktop's
shortcut or a phone's "run command" reach it.

Each program owns the bus name of its launcher's id (io.github.sayac.Peldoran for peldoran) and
serves, at the path of that name (/io/github/sayac/Peldoran), the freedesktop
org.freedesktop.Application interface and the read-only properties Text and Counting of
io.github.sayac.Timer, whose every change it announces with PropertiesChanged. As a media player
(MPRIS) it owns org.mpris.MediaPlayer2 followed by that id and serves, at /org/mpris/MediaPlayer2,
org.mpris.MediaPlayer2.Player, where the desktop's media keys reach it.

The announcements are what the tests follow the state by: they come in the order the program made
the changes, so a change the program made before another is always seen before it. A watcher
starved of the processor handles them late, never out of order; when they come is no verdict.
"""

import time
from dataclasses import dataclass

from gi.repository import Gio, GLib

from harness.desktop import POLL_S, CheckFailed, check

APPLICATION = "org.freedesktop.Application"
TIMER = "io.github.sayac.Timer"
PROPERTIES = "org.freedesktop.DBus.Properties"
PLAYER = "org.mpris.MediaPlayer2.Player"
MEDIA_PLAYER_PATH = "/org/mpris/MediaPlayer2"
INVALID_ARGS = "org.freedesktop.DBus.Error.InvalidArgs"
NOT_SUPPORTED = "org.freedesktop.DBus.Error.NotSupported"
ANY_ERROR = "any error"  # where the bus or the program may refuse a call, each with its own
# Only a safety net for a wait on the program's state: a tick is due every second.
WAIT_S = 30.0


def bus_name(program_name):
    """The launcher's id, which is the program's bus name: peldoran's is io.github.sayac.Peldoran."""
    return f"io.github.sayac.{program_name.capitalize()}"


class BusError(Exception):
    """A call the program answered with a D-Bus error; name is the error's name."""

    def __init__(self, name, message):
        super().__init__(f"{name}: {message}")
        self.name = name


@dataclass(frozen=True)
class State:
    """What the program says it shows: the count's text, and whether it counts."""

    text: str
    counting: bool


class Service:
    """One program's service, called over the desktop's session bus."""

    def __init__(self, desktop, program_name):
        self.name = bus_name(program_name)
        self.path = "/" + self.name.replace(".", "/")
        self.media_player_name = f"org.mpris.MediaPlayer2.{self.name}"
        self.connection = Gio.DBusConnection.new_for_address_sync(
            desktop.env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def call(self, interface, method, signature, arguments, name=None, path=None):
        """The method's answer, unpacked; a D-Bus error raises BusError. The call never starts a
        program: there is no service file, and a launcher's action must find the program running
        or start it by itself. The media player's interface is called at the media player's name
        and path."""
        if interface == PLAYER:
            name, path = self.media_player_name, MEDIA_PLAYER_PATH
        try:
            reply = self.connection.call_sync(
                name or self.name, path or self.path, interface, method,
                GLib.Variant(signature, arguments), None, Gio.DBusCallFlags.NO_AUTO_START,
                int(WAIT_S * 1000), None)
        except GLib.Error as error:
            remote = Gio.DBusError.get_remote_error(error)
            if remote is None:
                raise
            raise BusError(remote, error.message) from error
        return reply.unpack()

    def activate_action(self, action):
        return self.call(APPLICATION, "ActivateAction", "(sava{sv})", (action, [], {}))

    def activate(self):
        return self.call(APPLICATION, "Activate", "(a{sv})", ({},))

    def properties(self):
        texts = self.call(PROPERTIES, "GetAll", "(s)", (TIMER,))[0]
        return State(texts["Text"], texts["Counting"])

    def media_player(self):
        """What the desktop's media player list shows: the playback status and the title."""
        player = self.call(PROPERTIES, "GetAll", "(s)", (PLAYER,), name=self.media_player_name,
                           path=MEDIA_PLAYER_PATH)[0]
        return player["PlaybackStatus"], player["Metadata"]["xesam:title"]

    def owner_pid(self):
        """The process that owns the program's bus name, or None where none does."""
        try:
            return self.call("org.freedesktop.DBus", "GetConnectionUnixProcessID", "(s)",
                             (self.name,), name="org.freedesktop.DBus",
                             path="/org/freedesktop/DBus")[0]
        except BusError:
            return None

    def wait_owned_by(self, process):
        deadline = time.monotonic() + WAIT_S
        while self.owner_pid() != process.pid:
            if time.monotonic() > deadline:
                raise CheckFailed(f"{self.name} is owned by {self.owner_pid()}, not by the "
                                  f"program's process {process.pid}")
            time.sleep(POLL_S)

    def refused(self, error_name, method, signature, arguments, interface=APPLICATION):
        """Calls the method and checks that the program answers with the error (or ANY_ERROR)."""
        try:
            answer = self.call(interface, method, signature, arguments)
        except BusError as error:
            check(error_name in (ANY_ERROR, error.name),
                  f"{method}{arguments} was answered with {error.name}, not {error_name}")
            return error.name
        raise CheckFailed(f"{method}{arguments} was answered with {answer}, not an error")


class StateLog:
    """Every state the program announces from now on, after the one it has now: states[0] is
    read when the log is made, and each announcement adds the state it leaves. An announcement
    made just before that reading may be handled after it; the checks judge what follows a
    state that was announced, never states[0]'s neighbours."""

    def __init__(self, service):
        self.service = service
        service.connection.signal_subscribe(
            service.name, PROPERTIES, "PropertiesChanged", service.path, TIMER,
            Gio.DBusSignalFlags.NONE, self._on_changed)
        self.states = [service.properties()]
        self.handle_pending()

    def _on_changed(self, _connection, _sender, _path, _interface, _signal, parameters):
        _, changed, _ = parameters.unpack()
        last = self.states[-1]
        state = State(changed.get("Text", last.text), changed.get("Counting", last.counting))
        if state != last:
            self.states.append(state)

    def handle_pending(self):
        """Takes in the announcements that have arrived; they wait on the bus's socket meanwhile."""
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    @property
    def state(self):
        self.handle_pending()
        return self.states[-1]

    def until(self, accept, after, what):
        """The index of the first state after index after that accept(state) takes; waits for it.
        The bound is only a safety net."""
        deadline = time.monotonic() + WAIT_S
        while True:
            self.handle_pending()
            found = [index for index in range(after + 1, len(self.states))
                     if accept(self.states[index])]
            if found:
                return found[0]
            if time.monotonic() > deadline:
                raise CheckFailed(f"timed out after {WAIT_S} s waiting for {what}; the program "
                                  f"said: {self.states[after:]}")
            time.sleep(POLL_S)
