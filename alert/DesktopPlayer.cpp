// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/DesktopPlayer.h"

#include "alert/SettingsPortal.h"

namespace alert {

namespace {

// Every sound theme falls back to it, and it is the one Debian installs.
constexpr const char* fallbackTheme = "freedesktop";

} // namespace

DesktopPlayer::DesktopPlayer(AlertPlatform platform, std::string applicationName)
    : display_(platform == AlertPlatform::X11 ? XDisplay::open() : std::nullopt),
      namedTheme_(platform == AlertPlatform::Wayland ? portalSoundThemeName() : std::nullopt),
      sound_(std::move(applicationName)) {
    sound_.connect(themeName());
}

void DesktopPlayer::play() {
    playAlert(*this);
}

EventSound DesktopPlayer::playTheme() {
    return sound_.play(themeName());
}

bool DesktopPlayer::reconnect() {
    return sound_.connect(themeName());
}

void DesktopPlayer::ringBell() {
    if (display_) {
        display_->ringBell();
    }
}

std::string DesktopPlayer::themeName() const {
    std::optional<std::string> theme = display_ ? display_->soundThemeName() : namedTheme_;
    return theme.value_or(fallbackTheme);
}

} // namespace alert
