// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/ControlledWindow.h"

namespace remote {

void press(ControlledWindow& window, RemoteKey key) {
    if (const std::optional<Button> button = buttonFor(key, window.state())) {
        window.button(*button).click();
    }
}

} // namespace remote
