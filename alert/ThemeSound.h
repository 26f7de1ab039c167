// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "alert/SoundThreads.h"

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace alert {

// Plays the first of the alert's event sounds ("bell-window-system", then "bell") that the sound
// theme has, and says how it went. Only a sound missing from the theme moves on to the next, so
// that one alert is never two sounds.
EventSound playAlertEvent(const std::function<EventSound(const char* eventId)>& playEvent);

// The alert of a sound theme, played through the desktop's sound server by libcanberra. Every
// call to the server is made on a thread of its own and waited for no longer than the bound (see
// SoundCalls), so a server that has stopped answering holds up neither the alert nor the window.
// The theme is named on every call: where the named theme lacks the sound, libcanberra falls
// back through the themes it inherits from to the freedesktop theme.
class ThemeSound {
public:
    ThemeSound(std::string applicationName, std::chrono::milliseconds bound);
    ~ThemeSound();
    Q_DISABLE_COPY_MOVE(ThemeSound)

    // Drops the connection to the sound server, if any, and makes a new one, with the theme's
    // alert uploaded to the server so that the next play starts at once. False where no sound
    // server answers.
    bool connect(const std::string& theme);

    // Failed also when not connected.
    EventSound play(const std::string& theme);

private:
    class Connection;
    std::shared_ptr<Connection> connection_; // used on the calls' thread only
    SoundCalls calls_;
};

} // namespace alert
