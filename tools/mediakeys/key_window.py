#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# An ordinary Qt 6 Widgets window that writes every key event it gets (shortcut overrides,
# presses, releases) and its focus changes to LOG, one line each, with the key's Qt name, its
# native key symbol and whether it is an auto-repeat. Nothing else in it takes keys.
#
#   python3 key_window.py NAME LOG
import sys
import time

from PyQt6.QtCore import QEvent, Qt
from PyQt6.QtWidgets import QApplication, QLabel

EVENTS = {
    QEvent.Type.ShortcutOverride: "ShortcutOverride",
    QEvent.Type.KeyPress: "KeyPress",
    QEvent.Type.KeyRelease: "KeyRelease",
}


class KeyWindow(QLabel):
    def __init__(self, name, log):
        super().__init__(f"{name}: keys are written to the log")
        self.name = name
        self.log = log
        self.setWindowTitle(name)
        self.setFocusPolicy(Qt.FocusPolicy.StrongFocus)
        self.resize(640, 360)

    def note(self, *words):
        with open(self.log, "a", encoding="utf-8") as log:
            log.write(f"{time.time():.3f} {self.name} {' '.join(words)}\n")

    def event(self, event):
        kind = EVENTS.get(event.type())
        if kind:
            key = Qt.Key(event.key()).name if event.key() in Qt.Key._value2member_map_ else hex(event.key())
            self.note(kind, key, f"keysym={event.nativeVirtualKey():#x}",
                      f"autorepeat={event.isAutoRepeat()}")
        elif event.type() in (QEvent.Type.WindowActivate, QEvent.Type.WindowDeactivate):
            self.note(event.type().name)
        return super().event(event)


def main():
    app = QApplication(sys.argv[:1])
    window = KeyWindow(sys.argv[1], sys.argv[2])
    window.show()
    window.note("shown", f"platform={app.platformName()}")
    sys.exit(app.exec())


if __name__ == "__main__":
    main()
