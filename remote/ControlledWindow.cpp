// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/ControlledWindow.h"

#include <QtGlobal>

namespace remote {

void press(ControlledWindow& window, RemoteKey key) {
    if (const std::optional<Button> button = buttonFor(key, window.state())) {
        window.button(*button).click();
    }
}

// Qt's Wayland platform takes the token for the next activation from the environment, and drops
// it from there once used; where nothing used it (no Wayland), it goes too.
void bringForward(ControlledWindow& window, const QByteArray& activationToken) {
    if (!activationToken.isEmpty()) {
        qputenv("XDG_ACTIVATION_TOKEN", activationToken);
    }
    window.form().activate();
    if (!activationToken.isEmpty()) {
        qunsetenv("XDG_ACTIVATION_TOKEN");
    }
}

} // namespace remote
