# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The processes a fixture starts: each in its own process group and tied to this process, so
that nothing outlives a test or a measurement that is killed, and all ended in reverse order."""

import contextlib
import ctypes
import os
import signal
import subprocess


def _die_with_parent():
    libc = ctypes.CDLL(None, use_errno=True)
    pr_set_pdeathsig = 1
    libc.prctl(pr_set_pdeathsig, signal.SIGKILL)


class Processes:
    """The processes one fixture started, ended in reverse order."""

    def __init__(self):
        self._started = []

    def start(self, args, log, **kwargs):
        """Starts a process whose standard error (and output, unless redirected) goes to log."""
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        with open(log, "w") as errors:
            process = subprocess.Popen(args, preexec_fn=_die_with_parent, start_new_session=True,
                                       stderr=errors, **kwargs)
        self._started.append(process)
        return process

    def end(self, process):
        """Ends one process at once, as a crash would."""
        with contextlib.suppress(ProcessLookupError):
            os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        self._started.remove(process)

    def end_all(self):
        for process in reversed(self._started):
            with contextlib.suppress(ProcessLookupError):
                os.killpg(process.pid, signal.SIGTERM)
        for process in reversed(self._started):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                with contextlib.suppress(ProcessLookupError):
                    os.killpg(process.pid, signal.SIGKILL)
                process.wait()
            # Services a session bus started for us live in its process group.
            with contextlib.suppress(ProcessLookupError):
                os.killpg(process.pid, signal.SIGKILL)
        self._started.clear()


def raise_on_signal(signum, _frame):
    raise SystemExit(128 + signum)
