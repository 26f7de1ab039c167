#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs one end-to-end case against one program on a private X desktop.

    run_case.py --program PATH --xprobe PATH --artifacts DIR CASE

When $E2E_PROGRAM_DIR is set, the program of that name is taken from there instead, so that the
same suite can be run against another build or install folder (e.g. DIR/bin of an install).
Screenshots and, on failure, a picture of the screen and the desktop's logs go under the artifacts
folder, or under $E2E_ARTIFACTS_DIR when that is set.
"""

import argparse
import os
import shutil
import sys
import traceback
from pathlib import Path

sys.dont_write_bytecode = True  # nothing is written into the source folder
sys.path.insert(0, str(Path(__file__).resolve().parents[2]))  # the harness package

import audience_cases  # noqa: E402
import fixed_timer_cases  # noqa: E402
import fullscreen_cases  # noqa: E402
import remote_cases  # noqa: E402
import screen_awake_cases  # noqa: E402
import selector_cases  # noqa: E402
from harness.desktop import SCREEN, Desktop  # noqa: E402

CASES = {program: {**fixed_timer_cases.CASES, **fullscreen_cases.CASES,
                   **fullscreen_cases.FIXED_TIMER_CASES}
         for program in fixed_timer_cases.START_COUNT}
CASES["velborin"] = {**selector_cases.CASES, **fullscreen_cases.CASES,
                     **fullscreen_cases.SELECTOR_CASES}
CASES["peldoran"] = {**CASES["peldoran"], **screen_awake_cases.CASES}
CASES["peldoran"].update(remote_cases.FIXED_TIMER_CASES)
CASES["velborin"].update(remote_cases.SELECTOR_CASES)
for cases in CASES.values():
    cases.update(audience_cases.CASES)
# The full-screen and audience cases want screens of monitors' sizes.
SCREENS = {**fullscreen_cases.SCREENS, **audience_cases.SCREENS}
# What a case that cannot run here returns, with its reason printed: ctest's skip.
SKIPPED = 77


def find_case(case, program):
    try:
        return CASES[program][case]
    except KeyError:
        sys.exit(f"no case {case!r} for {program!r}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, type=Path)
    parser.add_argument("--xprobe", required=True, type=Path)
    parser.add_argument("--artifacts", required=True, type=Path)
    parser.add_argument("case")
    args = parser.parse_args()

    program = args.program
    if os.environ.get("E2E_PROGRAM_DIR"):
        program = Path(os.environ["E2E_PROGRAM_DIR"]) / program.name
    artifacts = Path(os.environ.get("E2E_ARTIFACTS_DIR") or args.artifacts)
    name = program.name
    run_case = find_case(args.case, name)
    failures = artifacts / "failures" / f"{args.case}.{name}"
    shutil.rmtree(failures, ignore_errors=True)
    with Desktop(args.xprobe, SCREENS.get(args.case, SCREEN)) as desktop:
        try:
            run_case(desktop, program, artifacts)
        except audience_cases.Skip as reason:
            print(f"SKIP: {reason}")
            return SKIPPED
        except Exception:
            traceback.print_exc()
            keep_evidence(desktop, failures)
            return 1
    print(f"{args.case} {name}: passed ({program})")
    return 0


def keep_evidence(desktop, folder):
    folder.mkdir(parents=True, exist_ok=True)
    for log in desktop.dir.glob("*.log"):
        shutil.copy(log, folder)
    shutil.copy(desktop.dir / "bells.txt", folder)
    try:
        desktop.save_png(desktop.screen_rect(), folder / "screen.png")
    except Exception as error:  # the X server may be what failed
        print(f"no picture of the screen: {error}", file=sys.stderr)
    print(f"evidence kept in {folder}", file=sys.stderr)


if __name__ == "__main__":
    sys.exit(main())
