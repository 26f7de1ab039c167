// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace toolkit {

// Sounds the system's alert sound and returns at once: the event loop never waits for it. On X11
// that is the X bell; where the display has no bell (Wayland and the other platforms), the sound
// theme's alert through the desktop's sound server; the offscreen platform stays silent. Which of
// these is chosen once, as the application object is made.
void beep();

} // namespace toolkit
