// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "alert/DesktopTheme.h"
#include "alert/ThemeSound.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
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
struct AlertWays {
    std::function<EventSound()> playTheme;
    std::function<bool()> reconnect; // a fresh connection to the sound server; false where none
    std::function<void()> ringBell;  // the display's bell, where it has one
};

// Sounds one alert, choosing afresh each time: the sound theme's where a sound server plays it,
// else the bell. A failed play is tried once more on a fresh connection, so that a sound server
// that went away and came back, or one that appeared since, is heard on this very alert; one
// that does not answer is not asked again. The bell rings only where the theme did not play, so
// one alert is never two sounds.
void playAlert(const AlertWays& ways);

// The alert as the desktop plays it: its sound theme's alert through its sound server, or the
// display's bell where no sound can be played. Made on the alert's thread: it connects to the
// sound server and uploads the alert there before the first warning asks for it.
class Player {
public:
    Player(AlertPlatform platform, std::shared_ptr<const DesktopTheme> portalTheme,
           std::string applicationName);

    void play();

private:
    [[nodiscard]] std::string themeName() const;

    std::optional<XDisplay> display_; // X11 only
    std::shared_ptr<const DesktopTheme> portalTheme_;
    ThemeSound sound_;
};

} // namespace alert
