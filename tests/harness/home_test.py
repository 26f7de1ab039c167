# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A desktop session leaves the user's home as it found it: an XFCE session (its window manager,
settings daemon and keyring, the portals its bus starts, a sound server) with a timer on it, run
with a fixture home in HOME, both as a test run of the suite runs it (SAYAC_TEST_HOME names the
run's home) and as a test run by hand does. The fixture's files are hashed before and after; the
session must have written its settings to its own folders, which are gone afterwards.

    home_test.py --xprobe XPROBE --timer TIMER
"""

import argparse
import hashlib
import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # nothing is written into the source folder
sys.path.insert(0, str(Path(__file__).resolve().parents[2]))  # the harness package
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "desktop"))

from harness.desktop import START_TIMEOUT_S, wait_for  # noqa: E402

from desktop_session import Session  # noqa: E402

# The window manager's settings, below the configuration folder.
XFWM_SETTINGS = "xfce4/xfconf/xfce-perchannel-xml/xfwm4.xml"
USERS_XFWM_SETTINGS = "<channel name=\"xfwm4\"/>\n"
# What a user's home holds where a desktop writes: its own settings of the same names included.
FIXTURE = {
    ".bashrc": "alias ll='ls -l'\n",
    f".config/{XFWM_SETTINGS}": USERS_XFWM_SETTINGS,
    ".local/share/keyrings/login.keyring": "the user's keyring\n",
    ".cache/fontconfig/CACHEDIR.TAG": "Signature: 8a477f597d28d172789f06886806bc55\n",
}
PRIVATE = ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR")


def digest(folder):
    """Every entry below the folder: its path, its mode, and a file's contents' hash."""
    entries = {}
    for path in sorted(folder.rglob("*")):
        mode = path.lstat().st_mode
        content = hashlib.sha256(path.read_bytes()).hexdigest() if path.is_file() else ""
        entries[str(path.relative_to(folder))] = (mode, content)
    return entries


def xfwm_settings_saved(session):
    """Whether xfconf saved the window manager's settings, once xfwm4 has set its defaults, where
    the session's programs look for settings: a fixture's file there counts only once rewritten."""
    env = session.env_for_programs()
    config = env.get("XDG_CONFIG_HOME") or Path(env["HOME"]) / ".config"
    channel = Path(config) / XFWM_SETTINGS
    return channel.is_file() and channel.read_text() != USERS_XFWM_SETTINGS or None


def window_shows(session, name):
    search = ["xdotool", "search", "--onlyvisible", "--class", name]
    found = subprocess.run(search, env=session.env_for_programs(), capture_output=True)
    return found.returncode == 0 or None


def run_session(xprobe, timer):
    """Runs the session and the timer on it; returns the session's private folders."""
    with Session(xprobe, "xfce", sound="installed") as session:
        timer_process = session.launch_timer(timer)
        wait_for(lambda: window_shows(session, timer.name), START_TIMEOUT_S, "the timer's window")
        session.end(timer_process)
        # xfconfd saves a channel some time after it changed; ending the session saves the rest.
        wait_for(lambda: xfwm_settings_saved(session), START_TIMEOUT_S,
                 "xfwm4's settings in the session's configuration folder")
        folders = [Path(session.env[name]) for name in PRIVATE if name in session.env]
    return folders


def check_case(xprobe, timer, shared):
    with tempfile.TemporaryDirectory(prefix="home-test-") as work:
        user_home = Path(work) / "user"
        for name, text in FIXTURE.items():
            (user_home / name).parent.mkdir(parents=True, exist_ok=True)
            (user_home / name).write_text(text)
        os.environ["HOME"] = str(user_home)
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            os.environ.pop(name, None)
        if shared:
            suite_home = Path(work) / "suite"
            suite_home.mkdir()
            os.environ["SAYAC_TEST_HOME"] = str(suite_home)
        else:
            os.environ.pop("SAYAC_TEST_HOME", None)
        before = digest(user_home)
        folders = run_session(xprobe, timer)
        after = digest(user_home)
        changed = sorted(name for name in before.keys() | after.keys()
                         if before.get(name) != after.get(name))
        left = [str(folder) for folder in folders if folder.exists()]
        problems = []
        if changed:
            problems.append(f"the user's home changed: {', '.join(changed)}")
        if left:
            problems.append(f"the session's folders are still there: {', '.join(left)}")
        return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--xprobe", type=Path, required=True)
    parser.add_argument("--timer", type=Path, required=True)
    args = parser.parse_args()
    failed = False
    for shared in (True, False):
        name = "with the run's home" if shared else "with a home of its own"
        problems = check_case(args.xprobe, args.timer, shared)
        print(f"{name}: {'; '.join(problems) or 'the fixture home is unchanged'}")
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
