// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace alert {

// Sounds the program's alert and returns at once: the event loop never waits for it. Wherever a
// sound server answers, X11 included, that is the desktop's sound theme's alert
// ("bell-window-system", else "bell"), played on a thread of the alert's own; where no sound can
// be played, the X bell on X11. The choice is made afresh for every alert, so a sound server that
// goes away, comes back or starts late is followed. The offscreen platform stays silent.
//
// The alert is set up as the application object is made, and connects to the sound server once
// the first window has been drawn, so that the first warning sounds on time without slowing the
// start.
void sound();

} // namespace alert
