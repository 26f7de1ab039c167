# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the end-to-end tests, the desktop sessions and the benchmark share for watching the
programs from outside: the private X server (xserver), the recorded sound server and its onset
finder (sound), the desktop a test drives (desktop), the monitors of its screen (monitors) and
the count watch (watch)."""
