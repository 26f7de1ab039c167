// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/Player.h"

#include <chrono>
#include <utility>

namespace alert {

namespace {

// A sound server that answers starts a sound in a few milliseconds; one that has not answered in
// this time is taken for stopped, and the tick rings the bell instead, still close to its count.
constexpr std::chrono::milliseconds answerBound{200};

} // namespace

AlertPlatform alertPlatformFor(std::string_view platformName) {
    if (platformName == "xcb") {
        return AlertPlatform::X11;
    }
    if (platformName.starts_with("wayland")) {
        return AlertPlatform::Wayland;
    }
    if (platformName == "offscreen" || platformName == "minimal" || platformName.empty()) {
        return AlertPlatform::Silent;
    }
    return AlertPlatform::OtherDisplay;
}

void playAlert(const AlertWays& ways) {
    EventSound sound = ways.playTheme();
    if (sound == EventSound::Failed && ways.reconnect()) {
        sound = ways.playTheme();
    }
    if (sound != EventSound::Played) {
        ways.ringBell();
    }
}

Player::Player(AlertPlatform platform, std::shared_ptr<const DesktopTheme> portalTheme,
               std::string applicationName)
    : display_(platform == AlertPlatform::X11 ? XDisplay::open() : std::nullopt),
      portalTheme_(std::move(portalTheme)), sound_(std::move(applicationName), answerBound) {
    sound_.connect(themeName());
}

void Player::play() {
    const std::string theme = themeName();
    playAlert({
        .playTheme = [this, &theme] { return sound_.play(theme); },
        .reconnect = [this, &theme] { return sound_.connect(theme); },
        .ringBell =
            [this] {
                if (display_) {
                    display_->ringBell();
                }
            },
    });
}

std::string Player::themeName() const {
    return display_ ? display_->soundThemeName() : portalTheme_->name();
}

} // namespace alert
