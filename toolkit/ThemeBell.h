// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/AlertSound.h"

#include <functional>
#include <memory>
#include <string>

namespace toolkit {

enum class EventSound { Played, NotInTheme, Failed };

// Plays the first of the alert's event sounds ("bell-window-system", then "bell") that the sound
// theme has. Only a sound missing from the theme moves on to the next, so that one alert is never
// two sounds.
void playAlertEvent(const std::function<EventSound(const char* eventId)>& playEvent);

// The freedesktop sound theme's alert, played through the desktop's sound server by libcanberra.
// The library is loaded here and only here, so that a program whose display has a bell never
// loads it.
class ThemeBell final : public AlertPlayer {
public:
    // Loads libcanberra and connects to the sound server; a server that is not there yet is tried
    // again on each alert. Without libcanberra the bell stays silent.
    explicit ThemeBell(const std::string& applicationName);

    void play() override;

private:
    class Connection;
    struct CloseConnection {
        void operator()(Connection* connection) const;
    };
    std::unique_ptr<Connection, CloseConnection> connection_;
};

} // namespace toolkit
