// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/AlertPath.h"

namespace alert {

AlertPlatform alertPlatformFor(std::string_view platformName) {
    if (platformName == "xcb") {
        return AlertPlatform::X11;
    }
    // A prefix match, so "wayland-egl" counts as Wayland just as plain "wayland" does.
    if (platformName.starts_with("wayland")) {
        return AlertPlatform::Wayland;
    }
    if (platformName == "offscreen" || platformName == "minimal" || platformName.empty()) {
        return AlertPlatform::Silent;
    }
    return AlertPlatform::OtherDisplay;
}

void playAlert(AlertOutlets& outlets) {
    EventSound sound = outlets.playTheme();
    // NotInTheme and NoAnswer skip the reconnect and go straight to the bell; a reconnect that
    // returns false leaves the result at Failed, which rings it too.
    if (sound == EventSound::Failed && outlets.reconnect()) {
        sound = outlets.playTheme();
    }
    if (sound != EventSound::Played) {
        outlets.ringBell();
    }
}

} // namespace alert
