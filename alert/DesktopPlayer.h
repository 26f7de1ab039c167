// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "alert/AlertPath.h"
#include "alert/AlertThread.h"
#include "alert/ThemeSound.h"
#include "alert/XDisplay.h"

#include <optional>
#include <string>

namespace alert {

// The alert as the desktop plays it: its sound theme's alert through its sound server, or the
// display's bell where no sound can be played. Made on the alert's thread: it connects to the
// sound server and uploads the alert there before the first warning asks for it.
class DesktopPlayer final : public AlertPlayer, private AlertOutlets {
public:
    DesktopPlayer(AlertPlatform platform, std::string applicationName);

    void play() override;

private:
    EventSound playTheme() override;
    bool reconnect() override;
    void ringBell() override;

    [[nodiscard]] std::string themeName() const;

    std::optional<XDisplay> display_;       // X11 only
    std::optional<std::string> namedTheme_; // the portal's, read once; X11 asks on every alert
    ThemeSound sound_;
};

} // namespace alert
