#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A window closed while the settings portal is slow to answer ends its program before the answer.

    slow_portal_test.py CLOSING_WINDOW

On Wayland the alert asks the settings portal for the desktop's sound theme once the window is
drawn. Here the portal, on a session bus of the test's own beside a headless compositor, takes
the question and answers only ten seconds later; the window is closed once the question has come,
however long a busy machine takes to ask it. The program must end with status 0 before the
portal answers. How long it takes to end is no verdict: on a busy machine the close itself may be
late, and the portal's ten seconds leave a program that waited for the answer no way to pass.
"""

import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.dont_write_bytecode = True

ANSWER_AFTER_MS = 10000
# Only a safety net for a program that never ends: far beyond the portal's answer.
RUN_TIMEOUT_S = 60

PORTAL_XML = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read">
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/>
    </method>
  </interface>
</node>"""


def slow_portal(address, asked, answered):
    """Serves the settings portal on the bus at address; notes each question in the file asked,
    and each answer, as it goes out, in the file answered."""
    from gi.repository import Gio, GLib

    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    interface = Gio.DBusNodeInfo.new_for_xml(PORTAL_XML).interfaces[0]

    def answer(invocation):
        Path(answered).write_text("answered\n")
        theme = GLib.Variant("v", GLib.Variant("s", "freedesktop"))
        invocation.return_value(GLib.Variant("(v)", (theme,)))
        return False

    def on_call(connection, sender, path, interface_name, method, parameters, invocation):
        Path(asked).write_text(f"{method} {parameters}\n")
        GLib.timeout_add(ANSWER_AFTER_MS, answer, invocation)

    bus.register_object("/org/freedesktop/portal/desktop", interface, on_call, None, None)
    Gio.bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop",
                                   Gio.BusNameOwnerFlags.NONE, None, None)
    print("ready", flush=True)
    GLib.MainLoop().run()


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise SystemExit(f"FAIL timed out after {seconds} s waiting for {what}")
        time.sleep(0.05)


def main(program):
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o700)
        env = {"PATH": os.environ["PATH"], "HOME": work, "XDG_RUNTIME_DIR": work,
               "WAYLAND_DISPLAY": "slow-portal", "QT_QPA_PLATFORM": "wayland"}
        started = []
        try:
            started.append(subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--socket=slow-portal",
                 "--idle-time=0"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            wait_for(lambda: Path(work, "slow-portal").is_socket(), 10, "the compositor")
            bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                                    f"--address=unix:path={work}/bus"], env=env,
                                   stdout=subprocess.PIPE, text=True)
            started.append(bus)
            env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
            asked = Path(work, "asked")
            answered = Path(work, "answered")
            portal = subprocess.Popen([sys.executable, __file__, "--portal",
                                       env["DBUS_SESSION_BUS_ADDRESS"], str(asked),
                                       str(answered)], env=env, stdout=subprocess.PIPE, text=True)
            started.append(portal)
            if portal.stdout.readline().strip() != "ready":
                raise SystemExit("FAIL the portal did not come up")

            timer = subprocess.Popen([program, "--on-input"], env=env, stdin=subprocess.PIPE,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            started.append(timer)
            wait_for(lambda: asked.exists() or timer.poll() is not None, RUN_TIMEOUT_S,
                     "the question to the portal")
            closed = time.monotonic()
            _, stderr = timer.communicate("close\n", timeout=RUN_TIMEOUT_S)
            took = time.monotonic() - closed
            # Read before the portal is ended: whether its answer had gone out by the end.
            answered_first = answered.exists()
        finally:
            for process in reversed(started):
                process.kill()
                process.wait()
        print(f"status {timer.returncode}, {took:.2f} s after the close; the portal was asked:"
              f" {asked.read_text().strip() if asked.exists() else 'no'}")
        if stderr:
            print(stderr, end="")
        failures = [what for what, bad in (
            ("the portal was never asked: the case proves nothing", not asked.exists()),
            (f"status {timer.returncode}, not 0", timer.returncode != 0),
            (f"the program ended only after the portal answered ({took:.2f} s)", answered_first),
        ) if bad]
        for failure in failures:
            print(f"FAIL {failure}")
        return 1 if failures else 0


if __name__ == "__main__":
    if sys.argv[1:2] == ["--portal"]:
        slow_portal(*sys.argv[2:5])
    else:
        sys.exit(main(sys.argv[1]))
