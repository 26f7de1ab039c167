// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>
#include <string>

namespace alert {

enum class EventSound { Played, NotInTheme, Failed };

// Plays the first of the alert's event sounds ("bell-window-system", then "bell") that the sound
// theme has, and says how it went. Only a sound missing from the theme moves on to the next, so
// that one alert is never two sounds.
EventSound playAlertEvent(const std::function<EventSound(const char* eventId)>& playEvent);

// The alert of a sound theme, played through the desktop's sound server by libcanberra. The
// programs do not link the library: it is loaded here, on the alert's thread after the first
// frame, so that it and the libraries it brings cost the start nothing, and where no one can hear
// the alert it is not loaded at all.
// The theme is named on every call: where the named theme lacks the sound, libcanberra falls
// back through the themes it inherits from to the freedesktop theme.
class ThemeSound {
public:
    // Loads libcanberra; without it nothing here ever plays.
    explicit ThemeSound(std::string applicationName);
    ~ThemeSound();
    ThemeSound(const ThemeSound&) = delete;
    ThemeSound& operator=(const ThemeSound&) = delete;
    ThemeSound(ThemeSound&&) = delete;
    ThemeSound& operator=(ThemeSound&&) = delete;

    // Drops the connection to the sound server, if any, and makes a new one, with the theme's
    // alert uploaded to the server so that the next play starts at once. False where no sound
    // server answers.
    bool connect(const std::string& theme);

    // Failed also when not connected.
    [[nodiscard]] EventSound play(const std::string& theme) const;

private:
    class Library;
    class Connection;
    std::string applicationName_;
    std::unique_ptr<Library> library_;
    std::unique_ptr<Connection> connection_; // after the library, so that it closes first
};

} // namespace alert
