// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace fullscreen {

// Whether something on the display shows windows full screen when they ask: a Wayland compositor
// always does; on X11 a window manager that says it supports the full-screen state. Asked afresh
// each time, as a window manager can start, stop or be replaced while the program runs.
[[nodiscard]] bool windowManagerShowsFullScreen();

} // namespace fullscreen
