// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "alert/AlertThreads.h"
#include "alert/XDisplay.h"

#include <chrono>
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

// Plays the first of the alert's event sounds ("bell-window-system", then "bell") that the sound
// theme has, and says how it went. Only a sound missing from the theme moves on to the next, so
// that one alert is never two sounds.
EventSound playAlertEvent(const std::function<EventSound(const char* eventId)>& playEvent);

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

// A sound server that answers starts a sound in a few milliseconds; one that has not answered in
// this time is taken for stopped, and the tick rings the bell instead, still close to its count.
constexpr std::chrono::milliseconds answerBound{200};

// The alert as the desktop plays it: its sound theme's alert through its sound server by
// libcanberra, or the display's bell where no sound can be played. Made on the alert's thread: it
// connects to the sound server and uploads the alert there before the first warning asks for it.
// Every call to the server is made through the alert's threads, which wait for it no longer than
// answerBound, so a server that has stopped answering holds up neither the alert nor the window.
// The theme is named on every call: where it lacks the sound, libcanberra falls back through the
// themes it inherits from to the freedesktop theme.
class Player {
public:
    Player(AlertPlatform platform, std::string applicationName, AlertThreads& threads);

    // The theme the settings portal named, if any, for where the display names none.
    void play(const std::string& portalTheme);

private:
    class Connection;
    [[nodiscard]] std::string themeName(const std::string& portalTheme) const;
    bool connect(const std::string& theme);

    std::optional<XDisplay> display_;        // X11 only
    std::shared_ptr<Connection> connection_; // used on the calls' thread only
    AlertThreads& threads_;                  // which made this player, and outlive it
};

} // namespace alert
