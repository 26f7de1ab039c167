// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "alert/ThemeSound.h"

#include <string_view>

namespace alert {

// What a display platform offers the alert. Every platform a person sits at plays the sound
// theme's alert through the sound server; they differ in where the desktop names its theme and
// in whether there is a bell to fall back on. X11 names it in XSettings and has a bell that its
// server rings; a Wayland desktop names it through the settings portal and has no bell; the bare
// framebuffer platforms name none. The offscreen and minimal platforms have no one to hear it.
enum class AlertPlatform { X11, Wayland, OtherDisplay, Silent };

[[nodiscard]] AlertPlatform alertPlatformFor(std::string_view platformName);

// The ways one alert can sound, as the choice between them sees them.
class AlertOutlets {
public:
    AlertOutlets() = default;
    virtual ~AlertOutlets() = default;
    AlertOutlets(const AlertOutlets&) = delete;
    AlertOutlets& operator=(const AlertOutlets&) = delete;
    AlertOutlets(AlertOutlets&&) = delete;
    AlertOutlets& operator=(AlertOutlets&&) = delete;

    virtual EventSound playTheme() = 0;
    // A fresh connection to the sound server; false where none answers.
    virtual bool reconnect() = 0;
    // The display's bell, where it has one.
    virtual void ringBell() = 0;
};

// Sounds one alert, choosing afresh each time: the sound theme's where a sound server plays it,
// else the bell. A failed play is tried once more on a fresh connection, so that a sound server
// that went away and came back, or one that appeared since, is heard on this very alert. The
// bell rings only where the theme did not play, so one alert is never two sounds.
void playAlert(AlertOutlets& outlets);

} // namespace alert
