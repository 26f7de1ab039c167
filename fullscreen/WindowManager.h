// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace fullscreen {

// What shows a window full screen when it asks: the platform itself (a Wayland compositor always
// does, and a platform without a screen answers at once), an X11 window manager that says it
// supports the full-screen state, or, on an X11 display with none, nothing but the window
// covering its monitor itself. Asked afresh each time, as a window manager can start, stop or be
// replaced while the program runs.
enum class FullScreenBy { Platform, WindowManager, WindowItself };
[[nodiscard]] FullScreenBy whoShowsFullScreen();

// Asks the X11 window manager to add the full-screen state to the window's states, or to remove
// it, and to leave every other state as it is: a maximised window stays maximised for the
// manager the whole way, so that it keeps the normal size to give back.
void askWindowManagerFullScreen(const QWidget& window, bool fullScreen);

// Where no window manager keeps the window's states, keeps its full-screen state as one would, so
// that a window manager that starts later takes the window as it is, not as the last one left it.
void keepFullScreenState(const QWidget& window, bool fullScreen);

} // namespace fullscreen
